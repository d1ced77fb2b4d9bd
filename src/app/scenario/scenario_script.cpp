/*
 * Reads a script file up to a size limit and hands its text to a new parser, so no state passes
 * between scripts. A file that can't be read comes back as an ordinary parse error, so callers
 * have one result to look at. The value types' text and number helpers are here too.
 */
#include "app/scenario/scenario_script.h"

#include <filesystem>

#include "app/scenario/scenario_parser.h"
#include "engine/core/bounded_file.h"

// Reading a script and the helpers of its value types; the parsing itself
// is behind scenario_parser.h.

namespace wrapline {

namespace fs = std::filesystem;

const char* config_answer_mode(ConfigAnswer answer) {
    switch (answer) {
        case ConfigAnswer::Fail: return "fail";
        case ConfigAnswer::None: return "hold";
        case ConfigAnswer::Stuck: return "stuck";
        case ConfigAnswer::Slots: break;
    }
    return "answer";
}


std::string SourceLocation::text() const { return line > 0 ? file + ":" + std::to_string(line) : file; }

std::string ObjectPath::text() const {
    std::string out;
    for (const auto& name : names) {
        if (!out.empty()) out += '/';
        out += name;
    }
    return out;
}

// Quotes make a value text, so `"7"` yields no number where a bare `7` does.
std::optional<double> RawValue::number() const {
    if (quoted) return std::nullopt;
    return scenario_parse::parse_real(text);
}

std::optional<bool> RawValue::flag() const {
    if (quoted) return std::nullopt;
    // Only these exact lower-case words count; `True` or `1` gives nullopt.
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

std::string ScenarioError::text() const { return where.text() + ": " + message; }

std::string ScenarioParseResult::error_text() const {
    std::string out;
    for (const auto& e : errors) out += e.text() + "\n";
    return out;
}

ScenarioParseResult parse_scenario_text(std::string_view text, const std::string& path,
                                        ScenarioParseOptions options) {
    return scenario_parse::Parser(path, options).parse(text);
}

ScenarioParseResult parse_scenario(const std::string& path) {
    BoundedFile file = read_bounded_file(path, kScriptFileBytes);
    if (!file.ok()) {
        ScenarioParseResult result;
        // The read error is appended after "it is", except when the file can't be opened or is a
        // folder, where the short message stands alone.
        result.errors.push_back({SourceLocation{path, 0}, file.cannot_open || file.error.starts_with("a folder")
                                                              ? "cannot read the scenario file"
                                                              : "cannot read the scenario file: it is " + file.error});
        return result;
    }
    return parse_scenario_text(file.text, path, ScenarioParseOptions{.check_files = true});
}

}  // namespace wrapline
