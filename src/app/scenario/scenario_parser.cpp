/*
 * Turns a script's text into a scenario, or into a list of errors sorted by line. Parser::parse
 * first finds the line that starts the app, then lexes every line and passes it to parse_line,
 * which looks up the command, checks its place in the script and its argument count, and calls its
 * act or stage function. Those read their arguments through Line, whose failures throw LineError;
 * parse_line catches it, so one bad line does not hide the next. A Parser serves one parse, since
 * the result is moved out of it.
 */
#include "app/scenario/scenario_parser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

namespace wrapline::scenario_parse {

namespace fs = std::filesystem;

namespace {

// std::from_chars takes no leading plus, so one is removed here. It stays when another sign
// follows, so `+-5` and `++5` still fail to parse, as does a lone `+`.
std::string_view without_plus(std::string_view s) {
    if (s.size() > 1 && s[0] == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
    return s;
}

// Counts the insertions, deletions and replacements that turn one word into the other, with a
// single row of the usual table. After round i, row[j] is the distance from the first i letters of
// a to the first j of b; `pres` and `press` are 1 apart.
size_t edit_distance(std::string_view a, std::string_view b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        // Holds the previous round's row[j - 1], which has been overwritten by the time row[j]
        // needs it.
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1] ? 1 : 0)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// A problem with the line being parsed; caught at the line's edge.
struct LineError {
    std::string message;
};

[[noreturn]] void fail(std::string message) { throw LineError{std::move(message)}; }

// A line with a lexing error has no tokens, so it never counts as the start.
bool is_start_word(const LexedLine& line) {
    return !line.tokens.empty() && (line.tokens[0].text == "boot" || line.tokens[0].text == "open");
}

}  // namespace

// ---- Numbers ----------------------------------------------------------------

std::optional<double> parse_real(std::string_view s) {
    s = without_plus(s);
    double value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole text must be used, so `1.5x` is refused. from_chars also reads `inf` and `nan`,
    // which the isfinite test turns away.
    if (s.empty() || ec != std::errc{} || end != s.data() + s.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Tells a number too large for long long from a text that is no whole number, so the messages can
// differ. `1.5` and `12x` are NotWhole, because characters are left over.
IntParse parse_int(std::string_view s, long long& out) {
    s = without_plus(s);
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    if (!s.empty() && ec == std::errc{} && end == s.data() + s.size()) return IntParse::Ok;
    if (ec == std::errc::result_out_of_range) return IntParse::OutOfRange;
    return IntParse::NotWhole;
}

// ---- Messages ---------------------------------------------------------------

std::string quoted_for_message(std::string_view s) { return "'" + std::string(s) + "'"; }

std::string suggestion(std::string_view word, const std::vector<std::string_view>& candidates) {
    std::string_view best;
    // The strict comparison below means at most 2 edits, and on a tie the earlier candidate stays.
    size_t best_distance = 3;  // only near misses are worth a hint
    for (auto candidate : candidates) {
        size_t d = edit_distance(word, candidate);
        if (d < best_distance) {
            best_distance = d;
            best = candidate;
        }
    }
    return best.empty() ? std::string() : " (did you mean " + quoted_for_message(best) + "?)";
}

// ---- One line -----------------------------------------------------------------

void Line::fail_here(const std::string& message) const { fail(std::string(name_) + ": " + message); }

void Line::fail_count() const {
    fail_here("got " + std::to_string(args_.size()) + " argument" + (args_.size() == 1 ? "" : "s") +
              "; usage: " + std::string(usage_));
}

void Line::need(size_t min, size_t max) const {
    if (args_.size() < min || args_.size() > max) fail_count();
}

double Line::real(size_t i, std::string_view what) const {
    auto value = parse_real(text(i));
    if (!value) fail_here(std::string(what) + " must be a number, got " + quoted_for_message(text(i)));
    return *value;
}

double Line::non_negative(size_t i, std::string_view what) const {
    double value = real(i, what);
    if (value < 0) fail_here(std::string(what) + " must be 0 or more, got " + quoted_for_message(text(i)));
    return value;
}

// Range is tested in two stages: parse_int catches what does not fit a long long, and the int
// limits catch the rest, such as 3000000000. The minimum comes last.
int Line::integer(size_t i, std::string_view what, long long min) const {
    long long value = 0;
    // fail_here throws, so neither failing case falls through to the code below.
    switch (parse_int(text(i), value)) {
        case IntParse::Ok: break;
        case IntParse::OutOfRange: fail_here(std::string(what) + " is out of range: " + quoted_for_message(text(i)));
        case IntParse::NotWhole:
            fail_here(std::string(what) + " must be a whole number, got " + quoted_for_message(text(i)));
    }
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
        fail_here(std::string(what) + " is out of range: " + quoted_for_message(text(i)));
    if (value < min)
        fail_here(std::string(what) + " must be " + std::to_string(min) + " or more, got " +
                  quoted_for_message(text(i)));
    return static_cast<int>(value);
}

bool Line::flag(size_t i, std::string_view what) const {
    if (text(i) == "true") return true;
    if (text(i) == "false") return false;
    fail_here(std::string(what) + " must be true or false, got " + quoted_for_message(text(i)));
}

ObjectPath Line::path(size_t i) const {
    const std::string& s = text(i);
    if (s.empty()) fail_here("empty object path");
    if (s[0] == '@') fail_here("object paths are written without '@': " + quoted_for_message(s));
    ObjectPath path;
    size_t begin = 0;
    while (true) {
        size_t slash = s.find('/', begin);
        std::string name = s.substr(begin, slash == std::string::npos ? std::string::npos : slash - begin);
        // A leading, trailing or doubled slash leaves an empty name, so `/A`, `A/` and `A//B` are
        // all refused.
        if (name.empty()) fail_here("object path " + quoted_for_message(s) + " has an empty name");
        path.names.push_back(std::move(name));
        if (slash == std::string::npos) break;
        begin = slash + 1;
    }
    return path;
}

std::pair<std::string, std::string> Line::dotted(size_t i, std::string_view what) const {
    const std::string& s = text(i);
    size_t dot = s.find('.');
    // Exactly one dot with text on both sides passes: `Probe.count` gives `Probe` and `count`,
    // while `.count`, `Probe.` and `A.b.c` fail.
    if (dot == std::string::npos || dot == 0 || dot + 1 == s.size() || s.find('.', dot + 1) != std::string::npos)
        fail_here("expected " + std::string(what) + ", got " + quoted_for_message(s));
    return {s.substr(0, dot), s.substr(dot + 1)};
}

// The positions found in the name lists are cast to the enums, so the lists must keep the
// enumerators' order. The messages spell the names out by hand and need the same change when a
// name is added.
AdKey Line::ad_key(size_t i) const {
    auto [network, format] = dotted(i, "NETWORK.FORMAT");
    auto n = index_of(network_names, network);
    if (!n) fail_here("unknown ad network " + quoted_for_message(network) + " (google1, google2 or mediation)");
    auto f = index_of(format_names, format);
    if (!f)
        fail_here("unknown ad format " + quoted_for_message(format) +
                  " (banner, rectangle, interstitial, rewarded or appopen)");
    return AdKey{static_cast<AdNetwork>(*n), static_cast<AdFormat>(*f)};
}

RawValue Line::scene_value(size_t i, std::string_view what) const {
    // The token as written is used because the lexer strips quotes: `["a"]` has the text `[a]`,
    // which is not JSON. A quoted token starts with its quote here and so goes to raw().
    const std::string& written = written_[i];
    if (written.empty() || (written[0] != '[' && written[0] != '{')) return raw(i);
    // Only checks the syntax; the text itself is kept. A blank outside quotes ends the token, so
    // `[1, 2]` arrives as `[1,` and fails here.
    if (!nlohmann::json::accept(written))
        fail_here(std::string(what) + " is not a list or object as a scene file writes it (in JSON, without blanks "
                  "outside quotes): " + quoted_for_message(written));
    return RawValue{written, false};
}

PrefValue Line::pref_value(size_t i) const {
    // Quotes decide for a text before any number is tried, so `"7"` is stored as a text and 7 as
    // an integer.
    if (args_[i].quoted) return text(i);
    long long value = 0;
    // integer() reads the text again to apply the int limits, so a bare 3000000000 is an error and
    // does not turn into a text.
    if (parse_int(text(i), value) == IntParse::Ok) return integer(i, "VALUE");
    // A bare 1.5 is refused instead of quietly becoming a text; the message shows how to write it
    // as one.
    if (parse_real(text(i)))
        fail_here("the store holds integers and texts; " + quoted_for_message(text(i)) +
                  " is neither (write \"" + text(i) + "\" for a text)");
    return text(i);
}

std::int64_t Line::clock_shift(size_t i) const {
    const std::string& s = text(i);
    // Stays 0 when the text is empty or its last letter is no known unit, which then counts as
    // NotWhole.
    std::int64_t length = 0;
    if (!s.empty())
        for (const auto& [unit, seconds] : clock_units)
            if (s.back() == unit) length = seconds;
    long long amount = 0;
    const IntParse parsed =
        length ? parse_int(std::string_view(s).substr(0, s.size() - 1), amount) : IntParse::NotWhole;
    if (parsed == IntParse::NotWhole)
        fail_here("the shift must be a whole number with a unit d, h, m or s (+3d, -90m), got " +
                  quoted_for_message(s));
    // length cannot be 0 here, since that case has already thrown. The limit is turned into the
    // written unit, 1440 minutes to a day, and tested before the multiplication, so the product
    // stays within bounds. `-90m` gives -90 * 60 = -5400.
    const long long limit = clock_shift_limit_days * (86400 / length);
    if (parsed == IntParse::OutOfRange || amount > limit || amount < -limit)
        fail_here("the shift is out of range (at most " + std::to_string(clock_shift_limit_days) +
                  " days either way): " + quoted_for_message(s));
    return amount * length;
}

// ---- The parser -------------------------------------------------------------------

Parser::Parser(std::string file, ScenarioParseOptions options) : options_(options) {
    scenario_.file = std::move(file);
    fs::path folder = fs::path(scenario_.file).parent_path();
    // A bare file name has no parent path, so its folder becomes the current one.
    scenario_.folder = folder.empty() ? std::string(".") : folder.string();
}

// Relative paths start at the script's folder, not at the working directory. With the folder
// `tests/scn`, `../a.json` becomes `tests/a.json`. The path is normalized as text only, without
// looking at the disk.
std::string Parser::resolve(const std::string& relative) const {
    fs::path p(relative);
    if (p.is_absolute()) return p.lexically_normal().string();
    return (fs::path(scenario_.folder) / p).lexically_normal().string();
}

void Parser::check_file(const Line& line, const std::string& resolved) const {
    if (!options_.check_files) return;
    std::error_code ec;
    // With an error code the call returns false where it would otherwise throw, so an unreadable
    // path is also reported as missing.
    if (!fs::is_regular_file(resolved, ec)) line.fail_here("no such file: " + resolved);
}

void Parser::once(const Line& line, const std::string& key, std::string_view what) {
    // emplace leaves an existing entry alone, so the message names the line that set the key
    // first.
    auto [it, fresh] = first_lines_.emplace(key, line.where().line);
    if (!fresh) line.fail_here(std::string(what) + " already set at line " + std::to_string(it->second));
}

ScenarioParseResult Parser::parse(std::string_view text) {
    // Removes a UTF-8 byte order mark, which would otherwise stick to the first word and make it
    // unknown.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

    // One line lexed at a time, twice up to the start line: a long script
    // holds only its steps, never all its tokens as well.
    auto for_each_line = [text](auto&& f) {
        // Lines are numbered from 1. A newline at the very end adds no further line, and a last
        // line without one still counts. The number returned is that of the last line visited, 0
        // for an empty text.
        int number = 0;
        for (size_t begin = 0; begin < text.size();) {
            size_t end = text.find('\n', begin);
            if (end == std::string_view::npos) end = text.size();
            if (!f(++number, lex_scenario_line(text.substr(begin, end - begin)))) break;
            begin = end + 1;
        }
        return number;
    };
    int start_line = 0;
    // The start line has to be known before the main pass, because a line above it is judged by
    // where the start lies. This pass stops at the first boot or open and leaves 0 when there is
    // none.
    for_each_line([&](int number, const LexedLine& lexed) {
        if (is_start_word(lexed)) start_line = number;
        return start_line == 0;
    });

    // A step at most per line, so the steps never grow by doubling.
    scenario_.steps.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    const int line_count = for_each_line([&](int number, const LexedLine& lexed) {
        // A line that fails to lex has no tokens, so it gives this one error and is not parsed as
        // well.
        if (!lexed.error.empty()) error(number, lexed.error);
        if (!lexed.tokens.empty()) parse_line(number, lexed, start_line);
        return true;
    });

    if (start_line == 0)
        error(std::max(1, line_count), "no boot or open: the script never starts the app");
    if (recording_line_ != 0 && end_line_ == 0)
        error(std::max(1, line_count), "the recording (line " + std::to_string(recording_line_) +
                                           ") has no `end` line: the file was cut short, so it is not replayed");

    // A stable sort keeps errors on the same line in the order they were found.
    std::stable_sort(result_.errors.begin(), result_.errors.end(),
                     [](const ScenarioError& a, const ScenarioError& b) { return a.where.line < b.where.line; });
    // The scenario is handed over only when there is no error at all, so a caller never gets one
    // with lines left out.
    if (result_.ok()) result_.scenario = std::move(scenario_);
    return std::move(result_);
}

// The checks run in a fixed order, each reporting one error and returning: the name, the script's
// end, the phase, then the arguments. An unknown command therefore gets a hint wherever it stands.
void Parser::parse_line(int line_number, const LexedLine& lexed, int start_line) {
    const std::vector<ScriptToken>& tokens = lexed.tokens;
    const std::string& word = tokens[0].text;
    size_t first_arg = 1;
    std::string name = word;
    // These commands are named by two tokens in the table, such as `expect log`, so their
    // arguments start one token later.
    const bool two_words = word == "expect" || word == "ad";
    if (two_words) {
        if (tokens.size() < 2) {
            error(line_number, word == "expect" ? "expect: which check? (log, nolog, count, scene, active, ...)"
                                                : "ad: close or earn?");
            return;
        }
        name += " " + tokens[1].text;
        first_arg = 2;
    }

    const CommandForm* form = nullptr;
    for (const auto& candidate : command_forms())
        if (candidate.name == name) form = &candidate;
    if (!form) {
        // For a two-word command only the second word is compared, and only with those that share
        // the first: `expect txt` is measured against `text`, not `expect text`. Otherwise just
        // the one-word commands are offered.
        std::vector<std::string_view> candidates;
        for (const auto& candidate : command_forms()) {
            std::string_view n = candidate.name;
            if (two_words) {
                if (n.substr(0, word.size() + 1) == word + " ") candidates.push_back(n.substr(word.size() + 1));
            } else if (n.find(' ') == std::string_view::npos) {
                candidates.push_back(n);
            }
        }
        if (two_words)
            error(line_number, "unknown " + std::string(word == "expect" ? "check " : "ad action ") +
                                   quoted_for_message(name) + suggestion(tokens[1].text, candidates));
        else
            error(line_number, "unknown command " + quoted_for_message(word) + suggestion(word, candidates));
        return;
    }

    // Once the end is set no known command may follow, not even a second `end`.
    if (end_line_ != 0) {
        error(line_number, std::string(form->name) + " after the script's end (line " + std::to_string(end_line_) + ")");
        return;
    }

    const std::string start_at = std::to_string(start_line);
    // A script without a start line has start_line 0, and the Stage and Act tests are then
    // skipped, so it gets the one error about the missing start instead of one for each line. Only
    // the first boot or open passes as Start.
    switch (form->phase) {
        case Phase::Stage:
            if (start_line != 0 && line_number > start_line) {
                error(line_number, std::string(form->name) + " sets the stage, so it must come before boot/open (line " +
                                       start_at + ")");
                return;
            }
            break;
        case Phase::Start:
            if (line_number != start_line) {
                error(line_number, std::string(form->name) + ": the app already started at line " + start_at);
                return;
            }
            break;
        case Phase::Act:
            if (start_line != 0 && line_number < start_line) {
                error(line_number, std::string(form->name) + " acts on the running app, so it must come after boot/open (line " +
                                       start_at + ")");
                return;
            }
            break;
    }

    // Both spans drop the same leading tokens, so args_[i] and written_[i] stay the same argument.
    // They point into `lexed`, so the Line must not outlive this call.
    Line line(form->name, form->usage, std::span(tokens).subspan(first_arg), std::span(lexed.written).subspan(first_arg),
              SourceLocation{scenario_.file, line_number});
    try {
        // Counted before the command's own function runs, so that function can index its required
        // arguments without testing for them.
        line.need(form->min_args, form->max_args);
        // A form with an act function yields a step for the run. The others change the parser
        // itself; `end` is among them although its phase is Act, so it adds no step.
        if (form->act) {
            Command command = form->act(line);
            check_frame_count(line, command);
            scenario_.steps.push_back({line.where(), std::move(command)});
        } else
            form->stage(*this, line);
    } catch (const LineError& e) {
        error(line_number, e.message);
    }
}

// A run of frames is held to the hour that `run` allows, at the scenario's
// frame rate: more would run until killed.
void Parser::check_frame_count(const Line& line, const Command& command) const {
    // Only frame runs and drags carry a count to limit, as each event of a drag runs a frame of
    // its own.
    long long frames = 0;
    if (auto* run = std::get_if<RunFrames>(&command)) frames = run->frames;
    else if (auto* drag = std::get_if<Drag>(&command)) frames = drag->events;
    else return;
    // Stage lines must come before the start, so the frame rate is settled by now. At 60 frames a
    // second the hour allows 216000 frames. The cast keeps the product out of int range trouble.
    const long long most = kLongestRunSeconds * (long long)scenario_.stage.fps;
    if (frames > most)
        line.fail_here("N must be at most " + std::to_string(most) + " (an hour at " +
                       std::to_string(scenario_.stage.fps) + " frames a second), got " + std::to_string(frames));
}

// ---- The command table --------------------------------------------------------------

constexpr size_t many = std::numeric_limits<size_t>::max();

// The one list of commands that parse_line looks up and draws its hints from. Names must match
// those the formatter writes, or a formatted line would not parse again.
std::span<const CommandForm> command_forms() {
    using P = Phase;
    // Static, so the returned span stays valid after the call. Each row gives name, usage, phase,
    // fewest and most arguments, then the stage function and the act function. Rows with an act
    // function put nullptr in the stage column. The counts leave out the words of the name, so
    // `expect log` takes 1.
    static constexpr CommandForm forms[] = {
        {"seed", "seed N", P::Stage, 1, 1, stage_seed},
        {"fps", "fps N", P::Stage, 1, 1, stage_fps},
        {"pref", "pref KEY 7 | pref KEY \"text\"", P::Stage, 2, 2, stage_pref},
        {"online", "online true|false", P::Stage, 1, 1, stage_online},
        {"config", "config SLOT=TEXT ... | config fail | config none | config stuck | config after SECONDS", P::Stage, 1, many,
         stage_config},
        {"ads", "ads NETWORK.FORMAT fill SECONDS | fail CODE [xN] | none", P::Stage, 2, 4, stage_ads},
        {"serve", "serve PATH FILE", P::Stage, 2, 2, stage_serve},
        {"installed", "installed PACKAGE ...", P::Stage, 1, many, stage_installed},
        {"recording", "recording", P::Stage, 0, 0, stage_recording},
        {"boot", "boot", P::Start, 0, 0, start_boot},
        {"open", "open FILE.json | open N", P::Start, 1, 1, start_open},

        {"run", "run SECONDS", P::Act, 1, 1, nullptr, act_run},
        {"frames", "frames N", P::Act, 1, 1, nullptr, act_frames},
        {"press", "press PATH | press X Y", P::Act, 1, 2, nullptr, act_press},
        {"drag", "drag X Y [N]", P::Act, 2, 3, nullptr, act_drag},
        {"release", "release", P::Act, 0, 0, nullptr, act_release},
        {"click", "click PATH", P::Act, 1, 1, nullptr, act_click},
        {"call", "call PATH COMPONENT.OP [ARG]", P::Act, 2, 3, nullptr, act_call},
        {"set", "set PATH COMPONENT.FIELD VALUE | set CLASS.FIELD VALUE", P::Act, 2, 3, nullptr, act_set},
        {"ad close", "ad close", P::Act, 0, 0, nullptr, act_ad_close},
        {"ad earn", "ad earn", P::Act, 0, 0, nullptr, act_ad_earn},
        {"pause", "pause", P::Act, 0, 0, nullptr, act_pause},
        {"resume", "resume", P::Act, 0, 0, nullptr, act_resume},
        {"quit", "quit", P::Act, 0, 0, nullptr, act_quit},
        {"clock", "clock +3d | clock -90m (units d, h, m, s)", P::Act, 1, 1, nullptr, act_clock},
        {"back", "back", P::Act, 0, 0, nullptr, act_back},
        {"mark", "mark", P::Act, 0, 0, nullptr, act_mark},
        {"end", "end", P::Act, 0, 0, act_end},

        {"expect log", "expect log \"TEXT\"", P::Act, 1, 1, nullptr, expect_log},
        {"expect nolog", "expect nolog \"TEXT\"", P::Act, 1, 1, nullptr, expect_nolog},
        {"expect count", "expect count \"TEXT\" N", P::Act, 2, 2, nullptr, expect_count},
        {"expect scene", "expect scene N", P::Act, 1, 1, nullptr, expect_scene},
        {"expect active", "expect active PATH true|false", P::Act, 2, 2, nullptr, expect_active},
        {"expect sprite", "expect sprite PATH NAME", P::Act, 2, 2, nullptr, expect_sprite},
        {"expect interactable", "expect interactable PATH true|false", P::Act, 2, 2, nullptr, expect_interactable},
        {"expect text", "expect text PATH \"TEXT\"", P::Act, 2, 2, nullptr, expect_text},
        {"expect visible", "expect visible PATH true|false", P::Act, 2, 2, nullptr, expect_visible},
        {"expect tag", "expect tag PATH TAG", P::Act, 2, 2, nullptr, expect_tag},
        {"expect children", "expect children PATH N", P::Act, 2, 2, nullptr, expect_children},
        {"expect points", "expect points PATH N", P::Act, 2, 2, nullptr, expect_points},
        {"expect position", "expect position PATH X Y [TOL]", P::Act, 3, 4, nullptr, expect_position},
        {"expect field", "expect field PATH COMPONENT.FIELD VALUE", P::Act, 3, 3, nullptr, expect_field},
        {"expect static", "expect static CLASS.FIELD VALUE", P::Act, 2, 2, nullptr, expect_static},
        {"expect pref", "expect pref KEY VALUE", P::Act, 2, 2, nullptr, expect_pref},
        {"expect nopref", "expect nopref KEY", P::Act, 1, 1, nullptr, expect_nopref},
        {"expect fill", "expect fill PATH VALUE [TOL]", P::Act, 2, 3, nullptr, expect_fill},
        {"expect ad", "expect ad NETWORK.FORMAT shown|loaded|none", P::Act, 2, 2, nullptr, expect_ad},
    };
    return forms;
}

}  // namespace wrapline::scenario_parse
