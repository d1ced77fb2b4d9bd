/*
 * Turns the text of a scenario script into a Scenario, or into a list of errors with their lines,
 * and can write parsed commands back as text. Parser splits the text into lines of tokens, finds
 * the line that starts the app, then looks each line up in the table of command_forms. The table
 * gives the phase, the argument counts and the handler; a handler reads its arguments through
 * Line, whose readers throw a LineError on bad input. parse_line catches that error, so one bad
 * line does not hide the problems of the next.
 */
#include "app/scenario_script.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <span>
#include <sstream>
#include <type_traits>

#include "app/scenario_lexer.h"

namespace wrapline {

namespace fs = std::filesystem;

namespace {

// ---- Names ------------------------------------------------------------------

constexpr std::array<std::string_view, config_slot_count> config_slot_names = {
    "IronAds",       "ZovilId",        "ZovilBannerId",  "PreLoad",           "PostLoad",
    "GoogleBanner1", "GoogleInter1",   "GoogleRewad1",   "GoogleAppOpen",     "GoogleRecatengle",
    "GoogleBanner2", "GoogleInter2",   "GoogleRewad2",   "GoogleAppOpen2",    "GoogleRecatengle2",
    "OnVpn",         "ServerCallFalse", "ServerCallTrue", "AppOpenStetush",   "AdsPerameter",
    "InterTimer",    "PrivacyPolicy",  "RewardsPanel",   "SkinPanel",         "SpinAndWin",
    "UltimateOffer",
};

// Line::ad_key casts the index found here straight to AdNetwork, and ad_network_name goes the
// other way, so the order must be that of the enumerators. The same holds for format_names and
// AdFormat.
constexpr std::array<std::string_view, 3> network_names = {"google1", "google2", "mediation"};
constexpr std::array<std::string_view, 5> format_names = {"banner", "rectangle", "interstitial",
                                                          "rewarded", "appopen"};
// Also tied to an enum by position: expect_ad casts the index to ExpectAd::State.
constexpr std::array<std::string_view, 3> ad_state_names = {"shown", "loaded", "none"};

// In the order of the alternatives of Command.
constexpr std::array<std::string_view, std::variant_size_v<Command>> command_names = {
    "run", "frames", "press", "press", "drag", "release", "click", "call", "ad close", "ad earn",
    "pause", "resume", "quit",
    "expect log", "expect nolog", "expect count", "mark", "expect scene", "expect active",
    "expect sprite", "expect interactable", "expect text", "expect visible", "expect tag",
    "expect children", "expect points", "expect position", "expect field", "expect static",
    "expect pref", "expect nopref", "expect fill", "expect ad",
};

// Exact, case-sensitive search; the first match wins.
template <size_t N>
std::optional<size_t> index_of(const std::array<std::string_view, N>& names, std::string_view name) {
    for (size_t i = 0; i < N; ++i)
        if (names[i] == name) return i;
    return std::nullopt;
}

// ---- Numbers ----------------------------------------------------------------

std::string_view without_plus(std::string_view s) {
    // from_chars takes no leading plus, so one is dropped here: "+5" becomes "5". A second sign
    // keeps the text as it is, so "+-5" still fails to parse instead of turning into -5, and a
    // lone "+" fails too.
    if (s.size() > 1 && s[0] == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
    return s;
}

// The whole text must be a number: "1.5x" is refused because parsing stops before the end.
// from_chars also accepts words such as "inf" and "nan", which is why the value must be finite as
// well.
std::optional<double> parse_real(std::string_view s) {
    s = without_plus(s);
    double value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || ec != std::errc{} || end != s.data() + s.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Kept apart so that a number that is too large gets a message of its own, and so that start_open
// does not take it for a file name.
enum class IntParse { Ok, NotWhole, OutOfRange };

// out means something only when the answer is Ok; "12ab" is NotWhole although from_chars has
// already stored 12. Empty text is NotWhole too.
IntParse parse_int(std::string_view s, long long& out) {
    s = without_plus(s);
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    if (!s.empty() && ec == std::errc{} && end == s.data() + s.size()) return IntParse::Ok;
    if (ec == std::errc::result_out_of_range) return IntParse::OutOfRange;
    return IntParse::NotWhole;
}

// Without a precision, to_chars writes the shortest text that reads back as the same double, so
// 0.1 stays "0.1". That text always fits into 64 characters, so ec needs no check.
std::string format_real(double value) {
    std::array<char, 64> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    (void)ec;
    return std::string(buffer.data(), end);
}

// ---- Messages ---------------------------------------------------------------

std::string quoted_for_message(std::string_view s) { return "'" + std::string(s) + "'"; }

// Counts the insertions, deletions and replacements of one character that turn a into b, keeping a
// single row of the usual table. Before step i, row[j] is the distance from the first i - 1
// characters of a to the first j of b. "clse" and "close" are 1 apart.
size_t edit_distance(std::string_view a, std::string_view b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        // Holds the previous row's value at j - 1, which row[j - 1] no longer has once it is
        // overwritten.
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

// Gives an empty string when nothing is near, so callers can append the result as it is. The
// distance must be below 3, so one or two edits earn a hint, and on a tie the earlier candidate
// stays.
std::string suggestion(std::string_view word, const std::vector<std::string_view>& candidates) {
    std::string_view best;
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

// A problem with the line being parsed; caught at the line's edge.
struct LineError {
    std::string message;
};

// Throwing lets a reader deep inside a handler give up on the line without each handler having to
// pass an error on.
[[noreturn]] void fail(std::string message) { throw LineError{std::move(message)}; }

// ---- One line -----------------------------------------------------------------

// The arguments of one command line, with typed readers that fail with a
// message naming the command and the argument.
class Line {
public:
    // Only views are kept: name and usage point into the static table and args into the tokens of
    // the line, so a Line must not outlive the parse_line call that makes it.
    Line(std::string_view name, std::string_view usage, std::span<const ScriptToken> args,
         SourceLocation where)
        : name_(name), usage_(usage), args_(args), where_(std::move(where)) {}

    size_t size() const { return args_.size(); }
    const SourceLocation& where() const { return where_; }
    // token() and text() do not check the index. Handlers may use the indices below their form's
    // min_args, since need() runs before them, and must look at size() for the rest.
    const ScriptToken& token(size_t i) const { return args_[i]; }
    const std::string& text(size_t i) const { return args_[i].text; }
    // A quoted token is never a keyword, and an index past the end is simply no match.
    bool is_word(size_t i, std::string_view word) const {
        return i < args_.size() && !args_[i].quoted && args_[i].text == word;
    }

    [[noreturn]] void fail_here(const std::string& message) const {
        fail(std::string(name_) + ": " + message);
    }
    [[noreturn]] void fail_count() const {
        fail_here("got " + std::to_string(args_.size()) + " argument" + (args_.size() == 1 ? "" : "s") +
                  "; usage: " + std::string(usage_));
    }
    void need(size_t min, size_t max) const {
        if (args_.size() < min || args_.size() > max) fail_count();
    }

    // Looks at the text alone, so a quoted number is accepted here, unlike in RawValue::number.
    double real(size_t i, std::string_view what) const {
        auto value = parse_real(text(i));
        if (!value) fail_here(std::string(what) + " must be a number, got " + quoted_for_message(text(i)));
        return *value;
    }
    double non_negative(size_t i, std::string_view what) const {
        double value = real(i, what);
        if (value < 0) fail_here(std::string(what) + " must be 0 or more, got " + quoted_for_message(text(i)));
        return value;
    }
    // Parses as long long first and narrows afterwards: 3000000000 is a valid long long but is
    // then refused as outside int. The caller's min is tested last, so -1 with min 0 gets the
    // message about the minimum, not the one about the range.
    int integer(size_t i, std::string_view what, long long min = std::numeric_limits<int>::min()) const {
        long long value = 0;
        switch (parse_int(text(i), value)) {
            case IntParse::Ok: break;
            // No break is needed, because fail_here does not return.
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
    bool flag(size_t i, std::string_view what) const {
        if (text(i) == "true") return true;
        if (text(i) == "false") return false;
        fail_here(std::string(what) + " must be true or false, got " + quoted_for_message(text(i)));
    }
    // Splits at each slash, so "A/B" gives the names A and B. A slash at the start or the end, or
    // two in a row, leaves an empty name and is refused; ObjectPath::text can therefore join the
    // names again without loss.
    ObjectPath path(size_t i) const {
        const std::string& s = text(i);
        if (s.empty()) fail_here("empty object path");
        if (s[0] == '@') fail_here("object paths are written without '@': " + quoted_for_message(s));
        ObjectPath path;
        size_t begin = 0;
        while (true) {
            // After a trailing slash, begin equals the size of the text; find then gives npos and
            // substr an empty name, which ends in the error below.
            size_t slash = s.find('/', begin);
            std::string name = s.substr(begin, slash == std::string::npos ? std::string::npos : slash - begin);
            if (name.empty()) fail_here("object path " + quoted_for_message(s) + " has an empty name");
            path.names.push_back(std::move(name));
            if (slash == std::string::npos) break;
            begin = slash + 1;
        }
        return path;
    }
    // "A.B" -> {A, B}.
    std::pair<std::string, std::string> dotted(size_t i, std::string_view what) const {
        const std::string& s = text(i);
        size_t dot = s.find('.');
        // Exactly one dot is allowed, with text on both sides: ".B", "A." and "A.B.C" all fail.
        if (dot == std::string::npos || dot == 0 || dot + 1 == s.size() || s.find('.', dot + 1) != std::string::npos)
            fail_here("expected " + std::string(what) + ", got " + quoted_for_message(s));
        return {s.substr(0, dot), s.substr(dot + 1)};
    }
    // Names are matched exactly, and their positions in the tables become the enum values.
    AdKey ad_key(size_t i) const {
        auto [network, format] = dotted(i, "NETWORK.FORMAT");
        auto n = index_of(network_names, network);
        if (!n) fail_here("unknown ad network " + quoted_for_message(network) + " (google1, google2 or mediation)");
        auto f = index_of(format_names, format);
        if (!f)
            fail_here("unknown ad format " + quoted_for_message(format) +
                      " (banner, rectangle, interstitial, rewarded or appopen)");
        return AdKey{static_cast<AdNetwork>(*n), static_cast<AdFormat>(*f)};
    }
    RawValue raw(size_t i) const { return RawValue{text(i), args_[i].quoted}; }
    // A bare integer is a number, anything quoted or any other word a text.
    PrefValue pref_value(size_t i) const {
        // Quoting is how a script stores digits as text: "7" in quotes is a text, a bare 7 an
        // integer.
        if (args_[i].quoted) return text(i);
        long long value = 0;
        // integer() parses again to apply the int range, so 3000000000 fails instead of being cut
        // down.
        if (parse_int(text(i), value) == IntParse::Ok) return integer(i, "VALUE");
        // Any other number, such as 1.5, is refused rather than quietly kept as text. A whole
        // number too large even for long long also ends here, since it still parses as a real.
        if (parse_real(text(i)))
            fail_here("the store holds integers and texts; " + quoted_for_message(text(i)) +
                      " is neither (write \"" + text(i) + "\" for a text)");
        return text(i);
    }

private:
    std::string_view name_;
    std::string_view usage_;
    std::span<const ScriptToken> args_;
    SourceLocation where_;
};

// ---- The parser -------------------------------------------------------------------

class Parser;

// Where a command may stand relative to the line with boot or open: before it, on it, or after it.
enum class Phase { Stage, Start, Act };

// A row of the command table. Just one of the two handlers is set: stage changes the Parser's
// Stage or Start, act returns a Command that becomes a step. parse_line tests act to choose
// between them.
struct CommandForm {
    std::string_view name;
    std::string_view usage;
    Phase phase;
    size_t min_args;
    size_t max_args;
    void (*stage)(Parser&, const Line&) = nullptr;  // Stage and Start
    Command (*act)(const Line&) = nullptr;           // Act
};

// Declared ahead because Parser uses the table, while the table needs the handlers, which in turn
// need Parser.
std::span<const CommandForm> command_forms();

// Good for one parse only: parse() moves the scenario and the result out of the object. Handlers
// reach the scenario through the public accessors, and a handler signals a bad line by throwing
// through Line, not by calling error().
class Parser {
public:
    Parser(std::string file, ScenarioParseOptions options) : options_(options) {
        scenario_.file = std::move(file);
        fs::path folder = fs::path(scenario_.file).parent_path();
        // A bare file name has no parent path; "." keeps relative files resolvable against the
        // current folder.
        scenario_.folder = folder.empty() ? std::string(".") : folder.string();
    }

    ScenarioParseResult parse(std::string_view text);

    // Stage and start handlers.
    Stage& stage() { return scenario_.stage; }
    Start& start() { return scenario_.start; }
    const ScenarioParseOptions& options() const { return options_; }
    // Relative files count from the script's folder, not from the current one. Normalizing works
    // on the text alone: in the folder tests/ads, "../a.json" becomes tests/a.json without a look
    // at the disk.
    std::string resolve(const std::string& relative) const {
        fs::path p(relative);
        if (p.is_absolute()) return p.lexically_normal().string();
        return (fs::path(scenario_.folder) / p).lexically_normal().string();
    }
    // Does nothing unless check_files is set, so a text can be parsed without its files. With ec,
    // a failed lookup counts as no such file instead of throwing.
    void check_file(const Line& line, const std::string& resolved) const {
        if (!options_.check_files) return;
        std::error_code ec;
        if (!fs::is_regular_file(resolved, ec)) line.fail_here("no such file: " + resolved);
    }
    // A setting named `key` may be given once; remembers where.
    void once(const Line& line, const std::string& key, std::string_view what) {
        // emplace leaves an existing entry alone, so it->second is still the line of the first
        // setting. All settings share one map, which is why callers put the kind in front of the
        // key, as in "pref KEY" or "serve /PATH".
        auto [it, fresh] = first_lines_.emplace(key, line.where().line);
        if (!fresh) line.fail_here(std::string(what) + " already set at line " + std::to_string(it->second));
    }

private:
    void parse_line(int line_number, const std::vector<ScriptToken>& tokens, int start_line);
    // Records the problem and returns, so the caller has to leave the line by itself.
    void error(int line, std::string message) {
        result_.errors.push_back({SourceLocation{scenario_.file, line}, std::move(message)});
    }

    // errors gather in result_ while the scenario is built beside it in scenario_; the two are
    // joined only at the end of parse().
    ScenarioParseOptions options_;
    Scenario scenario_;
    ScenarioParseResult result_;
    std::map<std::string, int> first_lines_;
};

// Goes by the first token alone, so a boot or open line with wrong arguments still counts as the
// start, and the lines after it are not blamed for coming too early.
bool is_start_word(const std::vector<ScriptToken>& tokens) {
    return !tokens.empty() && (tokens[0].text == "boot" || tokens[0].text == "open");
}

// Works in passes, because a line before the start can be judged only once the start's place is
// known: lex all lines, find the first boot or open, then parse. The first step drops a UTF-8 byte
// order mark, which would otherwise stick to the first word.
ScenarioParseResult Parser::parse(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

    std::vector<std::vector<ScriptToken>> lines;
    size_t begin = 0;
    while (begin < text.size()) {
        size_t end = text.find('\n', begin);
        if (end == std::string_view::npos) end = text.size();
        LexedLine lexed = lex_scenario_line(text.substr(begin, end - begin));
        // The line is not stored yet, so its number is size() + 1. Its tokens are stored below
        // even after an error, which keeps index i at line i + 1 for the passes that follow.
        if (!lexed.error.empty()) error(static_cast<int>(lines.size()) + 1, lexed.error);
        lines.push_back(std::move(lexed.tokens));
        begin = end + 1;
    }

    // 0 stands for no start at all, since line numbers begin at 1.
    int start_line = 0;
    for (size_t i = 0; i < lines.size() && start_line == 0; ++i)
        if (is_start_word(lines[i])) start_line = static_cast<int>(i) + 1;

    for (size_t i = 0; i < lines.size(); ++i)
        if (!lines[i].empty()) parse_line(static_cast<int>(i) + 1, lines[i], start_line);

    if (start_line == 0)
        error(std::max(1, static_cast<int>(lines.size())), "no boot or open: the script never starts the app");

    // Lexer errors were all collected before the parser's, so they are merged by line here; a
    // stable sort keeps the order of errors within one line.
    std::stable_sort(result_.errors.begin(), result_.errors.end(),
                     [](const ScenarioError& a, const ScenarioError& b) { return a.where.line < b.where.line; });
    // A script with errors hands out no half-built scenario.
    if (result_.ok()) result_.scenario = std::move(scenario_);
    return std::move(result_);
}

// Takes one line that has at least one token through the same steps: name, table row, phase,
// argument count, handler. A failure at any of them records an error and drops the line.
void Parser::parse_line(int line_number, const std::vector<ScriptToken>& tokens, int start_line) {
    const std::string& word = tokens[0].text;
    size_t first_arg = 1;
    std::string name = word;
    // These two words mean nothing alone; the table lists them joined with the next token, as in
    // "expect log" or "ad close", so the arguments begin at the third token.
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
    // Names in the table are unique, so running on after a match does no harm.
    for (const auto& candidate : command_forms())
        if (candidate.name == name) form = &candidate;
    if (!form) {
        // Suggestions come from the same kind of name. For "expect scen" only the second words of
        // the checks are compared, which yields 'scene'; for a single word only the names without
        // a blank are.
        std::vector<std::string_view> candidates;
        for (const auto& candidate : command_forms()) {
            std::string_view n = candidate.name;
            if (two_words) {
                // The blank is part of the prefix, so "ad" picks "ad close" and "ad earn" but not
                // "ads".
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

    const std::string start_at = std::to_string(start_line);
    switch (form->phase) {
        case Phase::Stage:
            // Without a start there is nothing to compare with, so the order goes unjudged here
            // and parse() reports the missing start once, instead of every line complaining.
            if (start_line != 0 && line_number > start_line) {
                error(line_number, std::string(form->name) + " sets the stage, so it must come before boot/open (line " +
                                       start_at + ")");
                return;
            }
            break;
        case Phase::Start:
            // start_line is the first boot or open, so this catches each later one.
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

    Line line(form->name, form->usage, std::span(tokens).subspan(first_arg),
              SourceLocation{scenario_.file, line_number});
    try {
        // Must come before the handler, which reads its required arguments without looking at
        // size().
        line.need(form->min_args, form->max_args);
        // Steps are stored in script order. The handler runs before the push, so one that throws
        // leaves no step behind.
        if (form->act)
            scenario_.steps.push_back({line.where(), form->act(line)});
        else
            form->stage(*this, line);
    } catch (const LineError& e) {
        // The throw ended the handler, so at most one argument error is reported for a line.
        error(line_number, e.message);
    }
}

// ---- Stage handlers -----------------------------------------------------------------

void stage_seed(Parser& p, const Line& line) {
    p.once(line, "seed", "seed");
    const std::string& s = line.text(0);
    std::uint64_t value = 0;
    // Parsed as unsigned 64-bit, so the full range of the seed is open and a minus sign is
    // refused. This does not go through without_plus, so "+5" is refused as well.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || ec != std::errc{} || end != s.data() + s.size())
        line.fail_here("N must be a whole number 0 or more, got " + quoted_for_message(s));
    p.stage().seed = value;
}

// The minimum of 1 rules out a frame rate of zero.
void stage_fps(Parser& p, const Line& line) {
    p.once(line, "fps", "fps");
    p.stage().fps = line.integer(0, "N", 1);
}

void stage_pref(Parser& p, const Line& line) {
    const std::string& key = line.text(0);
    if (key.empty()) line.fail_here("empty KEY");
    PrefValue value = line.pref_value(1);
    // The key is part of the setting's name, so different preferences can be set side by side but
    // each only once.
    p.once(line, "pref " + key, "pref " + key);
    p.stage().prefs.push_back({key, std::move(value), line.where()});
}

void stage_online(Parser& p, const Line& line) {
    p.once(line, "online", "online");
    p.stage().online = line.flag(0, "the value");
}

// A text that begins with a digit is taken as a number and must be one in full: "3x" is an error,
// not a name. Anything else must be a slot name, so "10" and "GoogleBanner2" both give slot 10.
int config_slot(const Line& line, const std::string& slot) {
    long long number = 0;
    if (!slot.empty() && std::isdigit(static_cast<unsigned char>(slot[0]))) {
        if (parse_int(slot, number) != IntParse::Ok)
            line.fail_here("slot " + quoted_for_message(slot) + " is not a slot number");
        if (number < 0 || number >= config_slot_count)
            line.fail_here("slot " + slot + " is out of range (0-25)");
        return static_cast<int>(number);
    }
    if (auto index = config_slot_index(slot)) return *index;
    std::vector<std::string_view> names(config_slot_names.begin(), config_slot_names.end());
    line.fail_here("unknown config slot " + quoted_for_message(slot) +
                   " (a slot number 0-25 or a LoadingScene field name such as AdsPerameter)" +
                   suggestion(slot, names));
}

// Three forms share the command: a lone fail or none, after with its seconds, and a list of
// assignments. Quoted words are not keywords, so they fall through to the assignments, where the
// missing '=' is reported.
void stage_config(Parser& p, const Line& line) {
    if (line.is_word(0, "fail") || line.is_word(0, "none")) {
        if (line.size() != 1) line.fail_count();
        // fail and none share one key, so a script can give one of them, not both.
        p.once(line, "config answer", "the config answer (fail/none)");
        p.stage().config_answer = line.text(0) == "fail" ? ConfigAnswer::Fail : ConfigAnswer::None;
        return;
    }
    if (line.is_word(0, "after")) {
        if (line.size() != 2) line.fail_count();
        double seconds = line.non_negative(1, "SECONDS");
        p.once(line, "config after", "config after");
        p.stage().config_after = seconds;
        return;
    }
    // The whole line is read before anything is stored, so a malformed pair at its end is found
    // before the earlier ones take effect.
    std::vector<ConfigAssignment> assignments;
    for (size_t i = 0; i < line.size(); ++i) {
        const std::string& s = line.text(i);
        // Splits at the first '=', so the text may hold more of them or be empty: "20=a=b" gives
        // slot 20 the text "a=b".
        size_t equals = s.find('=');
        if (equals == std::string::npos) line.fail_here("expected SLOT=TEXT, got " + quoted_for_message(s));
        int slot = config_slot(line, s.substr(0, equals));
        assignments.push_back({slot, s.substr(equals + 1), line.where()});
    }
    for (auto& a : assignments) {
        // The key uses the slot's number, so the same slot given once by number and once by name
        // is still a duplicate: 20 and InterTimer collide, even on one line.
        p.once(line, "config slot " + std::to_string(a.slot),
               "slot " + std::to_string(a.slot) + " (" + std::string(config_slot_name(a.slot)) + ")");
        p.stage().config.push_back(std::move(a));
    }
}

// The table allows two to four arguments for all forms together, so each form checks its own
// count. There is no once() here: repeated lines for one key are meant to add up, and they are
// kept in script order.
void stage_ads(Parser& p, const Line& line) {
    AdKey key = line.ad_key(0);
    AdBehaviour behaviour;
    behaviour.where = line.where();
    if (line.is_word(1, "fill")) {
        if (line.size() != 3) line.fail_count();
        behaviour.kind = AdBehaviour::Kind::Fill;
        behaviour.seconds = line.non_negative(2, "SECONDS");
    } else if (line.is_word(1, "fail")) {
        if (line.size() < 3) line.fail_count();
        behaviour.kind = AdBehaviour::Kind::Fail;
        behaviour.code = line.integer(2, "CODE");
        if (line.size() == 4) {
            const std::string& times = line.text(3);
            long long n = 0;
            // "x3" passes and gives 3. "x" alone is too short, "x0" is below 1, and a count beyond
            // int is refused before the cast.
            if (times.size() < 2 || times[0] != 'x' || parse_int(std::string_view(times).substr(1), n) != IntParse::Ok ||
                n < 1 || n > std::numeric_limits<int>::max())
                line.fail_here("the repeat must be xN with N 1 or more, got " + quoted_for_message(times));
            behaviour.times = static_cast<int>(n);
        }
    } else if (line.is_word(1, "none")) {
        if (line.size() != 2) line.fail_count();
        behaviour.kind = AdBehaviour::Kind::None;
    } else {
        line.fail_here("unknown ad behaviour " + quoted_for_message(line.text(1)) +
                       " (fill SECONDS, fail CODE [xN] or none)");
    }
    p.stage().ads[key].push_back(std::move(behaviour));
}

void stage_serve(Parser& p, const Line& line) {
    std::string path = line.text(0);
    if (path.empty()) line.fail_here("empty PATH");
    // With the slash added first, "a" and "/a" are the same path for once() and cannot both be
    // served.
    if (path[0] != '/') path.insert(path.begin(), '/');
    if (line.text(1).empty()) line.fail_here("empty FILE");
    std::string file = p.resolve(line.text(1));
    p.check_file(line, file);
    p.once(line, "serve " + path, "serve " + path);
    p.stage().served.push_back({path, file, line.where()});
}

void start_boot(Parser& p, const Line& line) {
    p.start() = Start{Start::Kind::Boot, "", 0, line.where()};
}

// The argument decides the kind of start: a bare whole number is a build index, anything else a
// file. Quoting forces a file, so a file named 2 can still be opened.
void start_open(Parser& p, const Line& line) {
    long long index = 0;
    const ScriptToken& token = line.token(0);
    // A number that is too large also takes this branch, so integer() reports its range rather
    // than check_file a missing file. A negative one is refused there by the minimum of 0.
    if (!token.quoted && parse_int(token.text, index) != IntParse::NotWhole) {
        p.start() = Start{Start::Kind::BuildIndex, "", line.integer(0, "N", 0), line.where()};
        return;
    }
    if (token.text.empty()) line.fail_here("empty FILE");
    std::string file = p.resolve(token.text);
    p.check_file(line, file);
    p.start() = Start{Start::Kind::SceneFile, file, 0, line.where()};
}

// ---- Act handlers -------------------------------------------------------------------

Command act_run(const Line& l) { return RunSeconds{l.non_negative(0, "SECONDS")}; }
Command act_frames(const Line& l) { return RunFrames{l.integer(0, "N", 0)}; }
// The number of arguments picks the command: one is an object path, two are coordinates.
Command act_press(const Line& l) {
    if (l.size() == 1) return PressObject{l.path(0)};
    return PressPoint{l.real(0, "X"), l.real(1, "Y")};
}
// Without N the pointer gets to the target in a single move.
Command act_drag(const Line& l) {
    return Drag{l.real(0, "X"), l.real(1, "Y"), l.size() == 3 ? l.integer(2, "N", 1) : 1};
}
Command act_release(const Line&) { return Release{}; }
Command act_click(const Line& l) { return Click{l.path(0)}; }
// The argument keeps its quoted flag, because only the operation found at run time knows which
// type it wants.
Command act_call(const Line& l) {
    auto [component, operation] = l.dotted(1, "COMPONENT.OP");
    std::optional<RawValue> arg;
    if (l.size() == 3) arg = l.raw(2);
    return Call{l.path(0), component, operation, arg};
}
Command act_ad_close(const Line&) { return AdClose{}; }
Command act_ad_earn(const Line&) { return AdEarn{}; }
Command act_pause(const Line&) { return Pause{}; }
Command act_resume(const Line&) { return Resume{}; }
Command act_quit(const Line&) { return Quit{}; }
Command act_mark(const Line&) { return Mark{}; }

Command expect_log(const Line& l) { return ExpectLog{l.text(0)}; }
Command expect_nolog(const Line& l) { return ExpectNoLog{l.text(0)}; }
Command expect_count(const Line& l) { return ExpectCount{l.text(0), l.integer(1, "N", 0)}; }
Command expect_scene(const Line& l) { return ExpectScene{l.integer(0, "N", 0)}; }
Command expect_active(const Line& l) { return ExpectActive{l.path(0), l.flag(1, "the value")}; }
Command expect_sprite(const Line& l) { return ExpectSprite{l.path(0), l.text(1)}; }
Command expect_interactable(const Line& l) { return ExpectInteractable{l.path(0), l.flag(1, "the value")}; }
Command expect_text(const Line& l) { return ExpectText{l.path(0), l.text(1)}; }
Command expect_visible(const Line& l) { return ExpectVisible{l.path(0), l.flag(1, "the value")}; }
Command expect_tag(const Line& l) { return ExpectTag{l.path(0), l.text(1)}; }
Command expect_children(const Line& l) { return ExpectChildren{l.path(0), l.integer(1, "N", 0)}; }
Command expect_points(const Line& l) { return ExpectPoints{l.path(0), l.integer(1, "N", 0)}; }
// An omitted tolerance is filled in here, so the step carries a definite value, and format_command
// writes it out.
Command expect_position(const Line& l) {
    return ExpectPosition{l.path(0), l.real(1, "X"), l.real(2, "Y"),
                          l.size() == 4 ? l.non_negative(3, "TOL") : default_position_tolerance};
}
// raw() keeps the quoting, so that the check can still tell the text "5" from the number 5.
Command expect_field(const Line& l) {
    auto [component, field] = l.dotted(1, "COMPONENT.FIELD");
    return ExpectField{l.path(0), component, field, l.raw(2)};
}
Command expect_static(const Line& l) {
    auto [class_name, field] = l.dotted(0, "CLASS.FIELD");
    return ExpectStatic{class_name, field, l.raw(1)};
}
Command expect_pref(const Line& l) {
    if (l.text(0).empty()) l.fail_here("empty KEY");
    // Read by the same rules as in the pref command, so a value written the same way in both gives
    // an equal PrefValue.
    return ExpectPref{l.text(0), l.pref_value(1)};
}
Command expect_nopref(const Line& l) {
    if (l.text(0).empty()) l.fail_here("empty KEY");
    return ExpectNoPref{l.text(0)};
}
Command expect_fill(const Line& l) {
    return ExpectFill{l.path(0), l.real(1, "VALUE"),
                      l.size() == 3 ? l.non_negative(2, "TOL") : default_fill_tolerance};
}
Command expect_ad(const Line& l) {
    AdKey key = l.ad_key(0);
    // A quoted state is refused even if the word is right, as with other keywords.
    auto state = l.token(1).quoted ? std::nullopt : index_of(ad_state_names, l.text(1));
    if (!state) l.fail_here("the state must be shown, loaded or none, got " + quoted_for_message(l.text(1)));
    return ExpectAd{key, static_cast<ExpectAd::State>(*state)};
}

// For commands without an upper limit on their arguments.
constexpr size_t many = std::numeric_limits<size_t>::max();

// The single list of commands the parser knows; usage is shown when the argument count is wrong. A
// new act command needs its row here, a Command alternative with its name at the same position in
// command_names, and a branch in format_command if it has arguments. The table is static, so the
// views and pointers taken from it stay valid.
std::span<const CommandForm> command_forms() {
    using P = Phase;
    static constexpr CommandForm forms[] = {
        {"seed", "seed N", P::Stage, 1, 1, stage_seed},
        {"fps", "fps N", P::Stage, 1, 1, stage_fps},
        {"pref", "pref KEY 7 | pref KEY \"text\"", P::Stage, 2, 2, stage_pref},
        {"online", "online true|false", P::Stage, 1, 1, stage_online},
        {"config", "config SLOT=TEXT ... | config fail | config none | config after SECONDS", P::Stage, 1, many,
         stage_config},
        {"ads", "ads NETWORK.FORMAT fill SECONDS | fail CODE [xN] | none", P::Stage, 2, 4, stage_ads},
        {"serve", "serve PATH FILE", P::Stage, 2, 2, stage_serve},
        {"boot", "boot", P::Start, 0, 0, start_boot},
        {"open", "open FILE.json | open N", P::Start, 1, 1, start_open},

        {"run", "run SECONDS", P::Act, 1, 1, nullptr, act_run},
        {"frames", "frames N", P::Act, 1, 1, nullptr, act_frames},
        {"press", "press PATH | press X Y", P::Act, 1, 2, nullptr, act_press},
        {"drag", "drag X Y [N]", P::Act, 2, 3, nullptr, act_drag},
        {"release", "release", P::Act, 0, 0, nullptr, act_release},
        {"click", "click PATH", P::Act, 1, 1, nullptr, act_click},
        {"call", "call PATH COMPONENT.OP [ARG]", P::Act, 2, 3, nullptr, act_call},
        {"ad close", "ad close", P::Act, 0, 0, nullptr, act_ad_close},
        {"ad earn", "ad earn", P::Act, 0, 0, nullptr, act_ad_earn},
        {"pause", "pause", P::Act, 0, 0, nullptr, act_pause},
        {"resume", "resume", P::Act, 0, 0, nullptr, act_resume},
        {"quit", "quit", P::Act, 0, 0, nullptr, act_quit},
        {"mark", "mark", P::Act, 0, 0, nullptr, act_mark},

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

// ---- Formatting ---------------------------------------------------------------------

std::string quote(std::string_view s) {
    // Puts a backslash before quotes and backslashes: a"b is written as "a\"b".
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// Leaves a text bare where it can and quotes it if it is empty or holds a blank, a quote or '#'.
// An object called Play Button thus stays one argument.
std::string word(std::string_view s) {
    bool plain = !s.empty() && s.find_first_of(" \t\r\f\v\"#") == std::string_view::npos;
    return plain ? std::string(s) : quote(s);
}

// Texts are always quoted, since a bare 7 would be read back as an integer.
std::string format_pref(const PrefValue& value) {
    if (const int* n = std::get_if<int>(&value)) return std::to_string(*n);
    return quote(std::get<std::string>(value));
}

// A value that was quoted stays quoted even if it is a plain word, because quoting decides whether
// number() and flag() see anything in it.
std::string format_raw(const RawValue& value) { return value.quoted ? quote(value.text) : word(value.text); }

// One argument with its leading blank.
std::string path(const ObjectPath& p) { return " " + word(p.text()); }
std::string real(double v) { return " " + format_real(v); }
std::string flag(bool v) { return v ? " true" : " false"; }
std::string num(int v) { return " " + std::to_string(v); }

}  // namespace

// ---- Public -------------------------------------------------------------------------

std::string SourceLocation::text() const { return line > 0 ? file + ":" + std::to_string(line) : file; }

// The inverse of Line::path; a path without names gives an empty text.
std::string ObjectPath::text() const {
    std::string out;
    for (const auto& name : names) {
        if (!out.empty()) out += '/';
        out += name;
    }
    return out;
}

// Quoting marks a value as text, so "5" in quotes gives no number, while a bare +5 gives 5.
std::optional<double> RawValue::number() const {
    if (quoted) return std::nullopt;
    return parse_real(text);
}

// Only the exact words count; 1, 0 or True give nullopt, which is different from false.
std::optional<bool> RawValue::flag() const {
    if (quoted) return std::nullopt;
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

std::string_view ad_network_name(AdNetwork network) { return network_names[static_cast<size_t>(network)]; }
std::string_view ad_format_name(AdFormat format) { return format_names[static_cast<size_t>(format)]; }
// Gives the NETWORK.FORMAT spelling that Line::ad_key reads, such as google1.banner.
std::string ad_key_name(AdKey key) {
    return std::string(ad_network_name(key.network)) + "." + std::string(ad_format_name(key.format));
}

// Goes by the position of the alternative in the variant. That is why command_names holds "press"
// twice: PressObject and PressPoint are separate alternatives with the same word.
std::string_view command_name(const Command& command) { return command_names[command.index()]; }

// Writes a command in script form. Values that the script left out appear with their defaults:
// "drag 1 2" comes back as "drag 1 2 1".
std::string format_command(const Command& command) {
    std::string args = std::visit(
        [](const auto& c) -> std::string {
            using T = std::decay_t<decltype(c)>;
            // if constexpr drops the branches that do not apply, so each one can use fields that
            // only its own type has. A type without a branch ends at the last else and is written
            // without arguments.
            if constexpr (std::is_same_v<T, RunSeconds>) return real(c.seconds);
            else if constexpr (std::is_same_v<T, RunFrames>) return num(c.frames);
            else if constexpr (std::is_same_v<T, PressObject> || std::is_same_v<T, Click>) return path(c.path);
            else if constexpr (std::is_same_v<T, PressPoint>) return real(c.x) + real(c.y);
            else if constexpr (std::is_same_v<T, Drag>) return real(c.x) + real(c.y) + num(c.events);
            else if constexpr (std::is_same_v<T, Call>)
                return path(c.path) + " " + word(c.component + "." + c.operation) +
                       (c.arg ? " " + format_raw(*c.arg) : std::string());
            else if constexpr (std::is_same_v<T, ExpectLog> || std::is_same_v<T, ExpectNoLog>)
                return " " + quote(c.text);
            else if constexpr (std::is_same_v<T, ExpectCount>) return " " + quote(c.text) + num(c.count);
            else if constexpr (std::is_same_v<T, ExpectScene>) return num(c.build_index);
            else if constexpr (std::is_same_v<T, ExpectActive>) return path(c.path) + flag(c.active);
            else if constexpr (std::is_same_v<T, ExpectSprite>) return path(c.path) + " " + word(c.sprite);
            else if constexpr (std::is_same_v<T, ExpectInteractable>) return path(c.path) + flag(c.interactable);
            else if constexpr (std::is_same_v<T, ExpectText>) return path(c.path) + " " + quote(c.text);
            else if constexpr (std::is_same_v<T, ExpectVisible>) return path(c.path) + flag(c.visible);
            else if constexpr (std::is_same_v<T, ExpectTag>) return path(c.path) + " " + word(c.tag);
            else if constexpr (std::is_same_v<T, ExpectChildren> || std::is_same_v<T, ExpectPoints>)
                return path(c.path) + num(c.count);
            else if constexpr (std::is_same_v<T, ExpectPosition>)
                return path(c.path) + real(c.x) + real(c.y) + real(c.tolerance);
            else if constexpr (std::is_same_v<T, ExpectField>)
                return path(c.path) + " " + word(c.component + "." + c.field) + " " + format_raw(c.value);
            else if constexpr (std::is_same_v<T, ExpectStatic>)
                return " " + word(c.class_name + "." + c.field) + " " + format_raw(c.value);
            else if constexpr (std::is_same_v<T, ExpectPref>) return " " + word(c.key) + " " + format_pref(c.value);
            else if constexpr (std::is_same_v<T, ExpectNoPref>) return " " + word(c.key);
            else if constexpr (std::is_same_v<T, ExpectFill>) return path(c.path) + real(c.value) + real(c.tolerance);
            else if constexpr (std::is_same_v<T, ExpectAd>)
                return " " + ad_key_name(c.key) + " " + std::string(ad_state_names[static_cast<size_t>(c.state)]);
            else return std::string();  // commands without arguments
        },
        command);
    return std::string(command_name(command)) + args;
}

std::string ScenarioError::text() const { return where.text() + ": " + message; }

// Ends every error with a newline, the last one too; without errors the text is empty.
std::string ScenarioParseResult::error_text() const {
    std::string out;
    for (const auto& e : errors) out += e.text() + "\n";
    return out;
}

// The name must match exactly, including odd spellings such as GoogleRewad1.
std::optional<int> config_slot_index(std::string_view name) {
    if (auto i = index_of(config_slot_names, name)) return static_cast<int>(*i);
    return std::nullopt;
}

std::string_view config_slot_name(int slot) {
    // A slot outside the table gives an empty name instead of reading past the array.
    if (slot < 0 || slot >= config_slot_count) return {};
    return config_slot_names[static_cast<size_t>(slot)];
}

ScenarioParseResult parse_scenario_text(std::string_view text, const std::string& path,
                                        ScenarioParseOptions options) {
    // The path is not opened here; it names the script in messages and sets the folder for
    // relative files. Each call gets a fresh Parser, as one can be used only once.
    return Parser(path, options).parse(text);
}

ScenarioParseResult parse_scenario(const std::string& path) {
    std::error_code ec;
    std::ifstream in;
    // Tested first because on some platforms a stream opens a folder without complaint. If the
    // test fails, the stream stays closed and the next check covers both cases.
    if (fs::is_regular_file(path, ec)) in.open(path, std::ios::binary);
    if (!in.is_open()) {
        ScenarioParseResult result;
        result.errors.push_back({SourceLocation{path, 0}, "cannot read the scenario file"});
        return result;
    }
    std::ostringstream text;
    // An empty file adds nothing to the text and is then reported as a script that never starts
    // the app.
    text << in.rdbuf();
    return parse_scenario_text(text.str(), path, ScenarioParseOptions{.check_files = true});
}

}  // namespace wrapline
