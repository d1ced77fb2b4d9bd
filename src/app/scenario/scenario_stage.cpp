// The stage commands (seed, fps, pref, online, config, ads, serve) and the
// start (boot, open): each sets up the run before the app starts.

#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <limits>

#include "app/scenario/scenario_parser.h"
#include "engine/core/json_text.h"
#include "game/startup/remote_ad_config.h"

namespace wrapline {

// The slot names are the loading screen's.
constexpr const auto& config_slot_names = kRemoteConfigSlotNames;
// Ties the name table to the slot range: config_slot_name checks a slot against the count and then
// indexes the table with it.
static_assert(config_slot_names.size() == config_slot_count);

std::optional<int> config_slot_index(std::string_view name) {
    if (auto i = scenario_parse::index_of(config_slot_names, name)) return static_cast<int>(*i);
    return std::nullopt;
}

std::string_view config_slot_name(int slot) {
    // The check must come before the cast, which would turn -1 into a huge index.
    if (slot < 0 || slot >= config_slot_count) return {};
    return config_slot_names[static_cast<size_t>(slot)];
}

namespace scenario_parse {

namespace {

// Turns the part before `=` into a slot number, so that `19` and `AdsPerameter` both give 19. A
// leading digit selects the numeric reading; everything else is looked up as a name, so `-1` is
// reported as an unknown slot. The code relies on fail_here not returning: there is no return
// after the last call.
int config_slot(const Line& line, const std::string& slot) {
    long long number = 0;
    if (!slot.empty() && std::isdigit(static_cast<unsigned char>(slot[0]))) {
        // `3x` fails here, while `26` parses and is refused by the range check below.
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

}  // namespace

void stage_seed(Parser& p, const Line& line) {
    p.once(line, "seed", "seed");
    const std::string& s = line.text(0);
    std::uint64_t value = 0;
    // Reading into an unsigned 64-bit value refuses a minus sign and reports overflow through ec.
    // The end pointer must reach the end of the text, or `12x` would pass as 12.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || ec != std::errc{} || end != s.data() + s.size())
        line.fail_here("N must be a whole number 0 or more, got " + quoted_for_message(s));
    p.stage().seed = value;
}

void stage_fps(Parser& p, const Line& line) {
    p.once(line, "fps", "fps");
    p.stage().fps = line.integer(0, "N", 1);
}

void stage_pref(Parser& p, const Line& line) {
    const std::string& key = line.text(0);
    if (key.empty()) line.fail_here("empty KEY");
    PrefValue value = line.pref_value(1);
    // The key is part of the name checked for repeats, so `pref a 1` and `pref b 2` may stand
    // together, but a second `pref a` is an error whatever its value.
    p.once(line, "pref " + key, "pref " + key);
    p.stage().prefs.push_back({key, std::move(value), line.where()});
}

void stage_online(Parser& p, const Line& line) {
    p.once(line, "online", "online");
    p.stage().online = line.flag(0, "the value");
}
void stage_installed(Parser& p, const Line& line) {
    // The line may appear once, so a script lists all its packages on it.
    p.once(line, "installed", "installed");
    for (size_t i = 0; i < line.size(); ++i) {
        if (line.text(i).empty()) line.fail_here("empty PACKAGE");
        p.stage().installed.push_back(line.text(i));
    }
}

void stage_config(Parser& p, const Line& line) {
    if (line.is_word(0, "fail") || line.is_word(0, "none") || line.is_word(0, "stuck")) {
        if (line.size() != 1) line.fail_count();
        // The three answer words share one name here, so `config fail` followed by `config none`
        // counts as a repeat.
        p.once(line, "config answer", "the config answer (fail/none)");
        p.stage().config_answer = line.text(0) == "fail"   ? ConfigAnswer::Fail
                                  : line.text(0) == "none" ? ConfigAnswer::None
                                                           : ConfigAnswer::Stuck;
        return;
    }
    if (line.is_word(0, "after")) {
        if (line.size() != 2) line.fail_count();
        double seconds = line.non_negative(1, "SECONDS");
        // The delay has its own name, separate from the answer mode and the slots, so a script can
        // combine it with either.
        p.once(line, "config after", "config after");
        p.stage().config_after = seconds;
        return;
    }
    // Assignments are collected first and stored afterwards, so a bad token late in the line
    // leaves none of the line's slots in the stage.
    std::vector<ConfigAssignment> assignments;
    for (size_t i = 0; i < line.size(); ++i) {
        const std::string& s = line.text(i);
        // The split is at the first `=`, so the text may hold more of them: `3=a=b` sets slot 3 to
        // `a=b`, and `3=` sets it to an empty text.
        size_t equals = s.find('=');
        if (equals == std::string::npos) line.fail_here("expected SLOT=TEXT, got " + quoted_for_message(s));
        int slot = config_slot(line, s.substr(0, equals));
        // The plugin's answer is written as JSON, which holds only UTF-8.
        if (!is_utf8(s)) line.fail_here("TEXT of slot " + std::to_string(slot) + " is not UTF-8");
        assignments.push_back({slot, s.substr(equals + 1), line.where()});
    }
    for (auto& a : assignments) {
        // Repeats are compared by resolved number, which catches `19=a AdsPerameter=b` even within
        // one line.
        p.once(line, "config slot " + std::to_string(a.slot),
               "slot " + std::to_string(a.slot) + " (" + std::string(config_slot_name(a.slot)) + ")");
        p.stage().config.push_back(std::move(a));
    }
}

// Adds one answer to the list of its ad key. Repeated lines for a key are allowed, unlike most
// stage settings, because together they form a sequence: `fail 3 x2` followed by `fill 1` stores
// two entries, the first with times 2. Their order in the script is therefore part of the meaning.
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
            // The length test refuses a lone `x`, and the upper limit keeps the cast to int below
            // exact. `x3` gives 3; `x0` and a plain `3` are errors.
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
    // The slash is added before the repeat check, so `a.json` and `/a.json` count as the same
    // path. The server compares stored paths with request paths, which begin with a slash.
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

void start_open(Parser& p, const Line& line) {
    long long index = 0;
    const ScriptToken& token = line.token(0);
    // A bare number is a build index, while a quoted one, as in `open "3"`, is a file name.
    // Testing for NotWhole instead of Ok sends a whole number that is too large to line.integer as
    // well, so it is treated as a bad index and not as a file.
    if (!token.quoted && parse_int(token.text, index) != IntParse::NotWhole) {
        p.start() = Start{Start::Kind::BuildIndex, "", line.integer(0, "N", 0), line.where()};
        return;
    }
    if (token.text.empty()) line.fail_here("empty FILE");
    // The path is resolved against the script's folder before the check, so the file checked is
    // the one the session later opens.
    std::string file = p.resolve(token.text);
    p.check_file(line, file);
    p.start() = Start{Start::Kind::SceneFile, file, 0, line.where()};
}

}  // namespace scenario_parse

}  // namespace wrapline
