#pragma once
// What the files of the scenario-script parser share: the name tables, number
// and message helpers, the argument reader of one line, the parser state the
// stage handlers fill, and the handlers the command table points at.
// Only the parser's own files include this; the API is scenario_script.h.

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/scenario/scenario_lexer.h"
#include "app/scenario/scenario_script.h"

namespace wrapline::scenario_parse {

// ---- Names ------------------------------------------------------------------

// In the order of the enumerators they name.
inline constexpr const auto& network_names = wrapline::ad_network_names;
inline constexpr const auto& format_names = wrapline::ad_format_names;
inline constexpr const auto& ad_state_names = wrapline::ad_state_names;
// The units of `clock`, largest first, with their length in seconds.
inline constexpr std::array<std::pair<char, std::int64_t>, 4> clock_units = {
    {{'d', 86400}, {'h', 3600}, {'m', 60}, {'s', 1}}};
// How far one `clock` line may move the UTC, either way.
inline constexpr std::int64_t clock_shift_limit_days = 1000000;

template <size_t N>
std::optional<size_t> index_of(const std::array<std::string_view, N>& names, std::string_view name) {
    for (size_t i = 0; i < N; ++i)
        if (names[i] == name) return i;
    return std::nullopt;
}

// ---- Numbers and messages -----------------------------------------------------

std::optional<double> parse_real(std::string_view s);

enum class IntParse { Ok, NotWhole, OutOfRange };
IntParse parse_int(std::string_view s, long long& out);

std::string quoted_for_message(std::string_view s);
// " (did you mean 'x'?)" for a near miss among the candidates, else "".
std::string suggestion(std::string_view word, const std::vector<std::string_view>& candidates);

// ---- One line -----------------------------------------------------------------

// The arguments of one command line, with typed readers that fail with a
// message naming the command and the argument.
class Line {
public:
    Line(std::string_view name, std::string_view usage, std::span<const ScriptToken> args,
         std::span<const std::string> written, SourceLocation where)
        : name_(name), usage_(usage), args_(args), written_(written), where_(std::move(where)) {}

    size_t size() const { return args_.size(); }
    const SourceLocation& where() const { return where_; }
    const ScriptToken& token(size_t i) const { return args_[i]; }
    const std::string& text(size_t i) const { return args_[i].text; }
    bool is_word(size_t i, std::string_view word) const {
        return i < args_.size() && !args_[i].quoted && args_[i].text == word;
    }

    [[noreturn]] void fail_here(const std::string& message) const;
    [[noreturn]] void fail_count() const;
    void need(size_t min, size_t max) const;

    double real(size_t i, std::string_view what) const;
    double non_negative(size_t i, std::string_view what) const;
    int integer(size_t i, std::string_view what, long long min = std::numeric_limits<int>::min()) const;
    bool flag(size_t i, std::string_view what) const;
    ObjectPath path(size_t i) const;
    // "A.B" -> {A, B}.
    std::pair<std::string, std::string> dotted(size_t i, std::string_view what) const;
    AdKey ad_key(size_t i) const;
    RawValue raw(size_t i) const { return RawValue{text(i), args_[i].quoted}; }
    // A value as a scene file would write it: as raw(), but a list or object
    // (`[1,2]`, `["@A","@B"]`, `{"prefab":"spark"}`) is kept as the JSON it
    // is written in, checked here.
    RawValue scene_value(size_t i, std::string_view what) const;
    // A bare integer is a number, anything quoted or any other word a text.
    PrefValue pref_value(size_t i) const;
    // "+3d", "-90m", "45s": signed whole seconds.
    std::int64_t clock_shift(size_t i) const;

private:
    std::string_view name_;
    std::string_view usage_;
    std::span<const ScriptToken> args_;
    std::span<const std::string> written_;
    SourceLocation where_;
};

// ---- The parser -------------------------------------------------------------------

class Parser;

// The longest stretch of game time one acting line may run: an hour.
inline constexpr long long kLongestRunSeconds = 3600;

enum class Phase { Stage, Start, Act };

struct CommandForm {
    std::string_view name;
    std::string_view usage;
    Phase phase;
    size_t min_args;
    size_t max_args;
    void (*stage)(Parser&, const Line&) = nullptr;  // Stage and Start
    Command (*act)(const Line&) = nullptr;           // Act
};

std::span<const CommandForm> command_forms();

class Parser {
public:
    Parser(std::string file, ScenarioParseOptions options);

    ScenarioParseResult parse(std::string_view text);

    // Stage and start handlers.
    Stage& stage() { return scenario_.stage; }
    Start& start() { return scenario_.start; }
    const ScenarioParseOptions& options() const { return options_; }
    std::string resolve(const std::string& relative) const;
    void check_file(const Line& line, const std::string& resolved) const;
    // A setting named `key` may be given once; remembers where.
    void once(const Line& line, const std::string& key, std::string_view what);
    // `recording`: the script must end with `end`. `end`: nothing may follow.
    void mark_recording(const Line& line) { recording_line_ = line.where().line; }
    void mark_end(const Line& line) { end_line_ = line.where().line; }

private:
    void parse_line(int line_number, const LexedLine& lexed, int start_line);
    void check_frame_count(const Line& line, const Command& command) const;
    void error(int line, std::string message) {
        result_.errors.push_back({SourceLocation{scenario_.file, line}, std::move(message)});
    }

    ScenarioParseOptions options_;
    Scenario scenario_;
    ScenarioParseResult result_;
    std::map<std::string, int> first_lines_;
    int recording_line_ = 0;
    int end_line_ = 0;
};

// ---- Handlers of the command table ------------------------------------------------

// scenario_stage.cpp
void stage_seed(Parser& p, const Line& line);
void stage_fps(Parser& p, const Line& line);
void stage_pref(Parser& p, const Line& line);
void stage_online(Parser& p, const Line& line);
void stage_config(Parser& p, const Line& line);
void stage_ads(Parser& p, const Line& line);
void stage_serve(Parser& p, const Line& line);
void stage_installed(Parser& p, const Line& line);
void start_boot(Parser& p, const Line& line);
void start_open(Parser& p, const Line& line);

// scenario_recording_lines.cpp
void stage_recording(Parser& p, const Line& line);
void act_end(Parser& p, const Line& line);

// scenario_actions.cpp
Command act_run(const Line& l);
Command act_frames(const Line& l);
Command act_press(const Line& l);
Command act_drag(const Line& l);
Command act_release(const Line& l);
Command act_click(const Line& l);
Command act_call(const Line& l);
Command act_set(const Line& l);
Command act_ad_close(const Line& l);
Command act_ad_earn(const Line& l);
Command act_pause(const Line& l);
Command act_resume(const Line& l);
Command act_quit(const Line& l);
Command act_back(const Line& l);
Command act_clock(const Line& l);

// scenario_expect_commands.cpp
Command act_mark(const Line& l);
Command expect_log(const Line& l);
Command expect_nolog(const Line& l);
Command expect_count(const Line& l);
Command expect_scene(const Line& l);
Command expect_active(const Line& l);
Command expect_sprite(const Line& l);
Command expect_interactable(const Line& l);
Command expect_text(const Line& l);
Command expect_visible(const Line& l);
Command expect_tag(const Line& l);
Command expect_children(const Line& l);
Command expect_points(const Line& l);
Command expect_position(const Line& l);
Command expect_field(const Line& l);
Command expect_static(const Line& l);
Command expect_pref(const Line& l);
Command expect_nopref(const Line& l);
Command expect_fill(const Line& l);
Command expect_ad(const Line& l);

}  // namespace wrapline::scenario_parse
