// Commands back to script lines, in their canonical spelling: parsing a
// formatted line gives the same command again.

#include <array>
#include <charconv>
#include <type_traits>
#include <variant>

#include "app/scenario/scenario_parser.h"

namespace wrapline {

namespace {


// In the order of the alternatives of Command.
constexpr std::array<std::string_view, std::variant_size_v<Command>> command_names = {
    "run", "frames", "press", "press", "drag", "release", "click", "call", "set", "set", "ad close", "ad earn",
    "pause", "resume", "quit", "clock", "back",
    "expect log", "expect nolog", "expect count", "mark", "expect scene", "expect active",
    "expect sprite", "expect interactable", "expect text", "expect visible", "expect tag",
    "expect children", "expect points", "expect position", "expect field", "expect static",
    "expect pref", "expect nopref", "expect fill", "expect ad",
};

// Numbers must read back as the same double through parse_real, or the round trip breaks.
std::string format_real(double value) {
    std::array<char, 64> buffer{};
    // Without a precision, to_chars writes the shortest text that reads back to the same value, so
    // 0.1 comes out as `0.1`. That text fits easily in 64 characters, hence the ignored error
    // code.
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    (void)ec;
    return std::string(buffer.data(), end);
}

// Escapes just the two characters the lexer unescapes inside quotes, so `a"b` becomes `"a\"b"`.
// Other characters go out as they are.
std::string quote(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// Quotes are added where the lexer would otherwise lose or split the text: when it is empty, holds
// a blank or a quote, or has a `#` that would end the line. `Main Camera` is quoted, `Canvas/Play`
// is not.
std::string word(std::string_view s) {
    bool plain = !s.empty() && s.find_first_of(" \t\r\f\v\"#") == std::string_view::npos;
    return plain ? std::string(s) : quote(s);
}

// A text is quoted even when it looks like a number, because Line::pref_value reads a bare 7 as an
// integer and a quoted one as a text.
std::string format_pref(const PrefValue& value) {
    if (const int* n = std::get_if<int>(&value)) return std::to_string(*n);
    return quote(std::get<std::string>(value));
}

// The largest unit that gives a whole number: 259200 s is "+3d".
std::string format_shift(std::int64_t seconds) {
    std::string sign = seconds < 0 ? "-" : "+";
    // The magnitude is taken in unsigned arithmetic, since negating the lowest int64 would
    // overflow.
    const std::uint64_t size = seconds < 0 ? 0 - static_cast<std::uint64_t>(seconds) : static_cast<std::uint64_t>(seconds);
    // The first unit that divides evenly wins, so clock_units has to run from the longest to the
    // shortest. For -5400 neither 86400 nor 3600 divides, but 60 does, which gives `-90m`.
    for (const auto& [unit, length] : scenario_parse::clock_units)
        if (size % length == 0) return sign + std::to_string(size / length) + unit;
    return sign + std::to_string(size) + "s";
}

// A bare list or object is the JSON it was written in, one token already.
std::string format_raw(const RawValue& value) {
    // Whether a value was quoted is part of RawValue, so dropping the quotes would read back as a
    // different value.
    if (value.quoted) return quote(value.text);
    // word() would quote a list such as `["a"]` because of the quotes inside it. The token would
    // then start with a quote instead of a bracket, and Line::scene_value would no longer take it
    // for JSON.
    const bool json = !value.text.empty() && (value.text[0] == '[' || value.text[0] == '{');
    return json ? value.text : word(value.text);
}

// One argument with its leading blank.
std::string path(const ObjectPath& p) { return " " + word(p.text()); }
std::string real(double v) { return " " + format_real(v); }
std::string flag(bool v) { return v ? " true" : " false"; }
std::string num(int v) { return " " + std::to_string(v); }

}  // namespace

std::string quote_scenario_text(std::string_view text) { return quote(text); }
std::string format_scenario_number(double value) { return format_real(value); }

// The variant index picks the name, so a new alternative of Command needs its name at the same
// position in command_names. A forgotten one still compiles: the names after it shift and the last
// entry is left empty.
std::string_view command_name(const Command& command) { return command_names[command.index()]; }

// The visitor gives the arguments, each with its leading blank, and the name goes in front. Both
// kinds of press and of set share a name and differ only in their arguments.
std::string format_command(const Command& command) {
    std::string args = std::visit(
        [](const auto& c) -> std::string {
            using T = std::decay_t<decltype(c)>;
            // Optional numbers are written out in full, the event count of a drag and the
            // tolerances of position and fill, so the line does not depend on the defaults. A new
            // command with arguments needs a branch here, since the last one silently writes none.
            if constexpr (std::is_same_v<T, RunSeconds>) return real(c.seconds);
            else if constexpr (std::is_same_v<T, RunFrames>) return num(c.frames);
            else if constexpr (std::is_same_v<T, ClockShift>) return " " + format_shift(c.seconds);
            else if constexpr (std::is_same_v<T, PressObject> || std::is_same_v<T, Click>) return path(c.path);
            else if constexpr (std::is_same_v<T, PressPoint>) return real(c.x) + real(c.y);
            else if constexpr (std::is_same_v<T, Drag>) return real(c.x) + real(c.y) + num(c.events);
            else if constexpr (std::is_same_v<T, Call>)
                return path(c.path) + " " + word(c.component + "." + c.operation) +
                       (c.arg ? " " + format_raw(*c.arg) : std::string());
            else if constexpr (std::is_same_v<T, SetField>)
                return path(c.path) + " " + word(c.component + "." + c.field) + " " + format_raw(c.value);
            else if constexpr (std::is_same_v<T, SetStatic>)
                return " " + word(c.class_name + "." + c.field) + " " + format_raw(c.value);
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
                return " " + ad_key_name(c.key) + " " + std::string(ad_state_name(c.state));
            else return std::string();  // commands without arguments
        },
        command);
    return std::string(command_name(command)) + args;
}

}  // namespace wrapline
