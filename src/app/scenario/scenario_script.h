#pragma once
// A parsed scenario script (.scn): the stage it sets, how the app starts, and
// the ordered acting and checking steps, each with the line it came from.
//
// Beyond the plain command list, the parser also:
// - reports every bad line of a file, not only the first, and a missing
//   boot/open once, at the last line of the file;
// - rejects a stage setting given twice (`seed`, `fps`, `online`,
//   `config after`, `config fail|none`, the same `pref` key, the same config
//   slot, the same `serve` path), naming the line of the first one;
// - resolves config slot names (`AdsPerameter`) to slot numbers;
// - takes a bare word as text in `pref KEY word` and `expect pref KEY word`; a
//   bare integer is a number there, and a bare non-integer number is an error
//   (the store holds integers and texts);
// - puts a missing leading `/` on a `serve` path;
// - joins quoted and bare parts of one token (`config IronAds="a b"`);
// - when reading from a file, checks that `open` and `serve` files exist;
// - keeps a list or object VALUE of `set` and ARG of `call` as the JSON it is
//   written in (`["@A","@B"]`), and rejects one that does not read;
// - suggests the nearest command for a misspelt one;
// - refuses a script that says `recording` (one written by a session) but
//   lacks its last line `end` (it was cut short), and any command after `end`.

#include <compare>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/simulated_ads/ad_key.h"
#include "platform/simulated_ads/ad_plan.h"

namespace wrapline {

struct SourceLocation {
    std::string file;  // the script's path as given
    int line = 0;      // 1-based; 0 when about the whole file
    std::string text() const;  // "FILE:LINE" (or "FILE")
    friend bool operator==(const SourceLocation&, const SourceLocation&) = default;
};

// An object path from the scene root, as in scene files without the `@`.
struct ObjectPath {
    std::vector<std::string> names;  // "Canvas/Win Panel" -> {"Canvas", "Win Panel"}
    std::string text() const;        // the names joined with '/'
    friend bool operator==(const ObjectPath&, const ObjectPath&) = default;
};

// A value whose type only the target knows (a field, an operation argument).
struct RawValue {
    std::string text;
    bool quoted = false;
    bool is_null() const { return !quoted && text == "null"; }  // `null`, not `"null"`
    std::optional<double> number() const;                      // bare number only
    std::optional<bool> flag() const;                          // bare true/false only
    friend bool operator==(const RawValue&, const RawValue&) = default;
};

// A stored value: `7` is an integer, `"7"` a text.
using PrefValue = std::variant<int, std::string>;

// ---- Stage ----------------------------------------------------------------

struct PrefPreset {
    std::string key;
    PrefValue value;
    SourceLocation where;
    friend bool operator==(const PrefPreset&, const PrefPreset&) = default;
};

// One remote configuration slot; slots not listed come from the content's file.
struct ConfigAssignment {
    int slot = 0;  // 0-25
    std::string text;
    SourceLocation where;
    friend bool operator==(const ConfigAssignment&, const ConfigAssignment&) = default;
};

enum class ConfigAnswer {
    Slots,  // answer with the slots (the default)
    Fail,   // answer with a failure
    None,   // never answer
    Stuck,  // the plugin's call for it never returns (its bridge thread hangs)
};

// The stand-in plugin's name for an answer mode ("answer", "fail", "hold", "stuck").
const char* config_answer_mode(ConfigAnswer answer);

// One `ads` line: the answer the simulated network gives (ad_plan.h).
struct AdBehaviour : AdAnswer {
    SourceLocation where;
    friend bool operator==(const AdBehaviour&, const AdBehaviour&) = default;
};

struct ServedFile {
    std::string path;  // request path, always starting with '/'
    std::string file;  // resolved against the script's folder
    SourceLocation where;
    friend bool operator==(const ServedFile&, const ServedFile&) = default;
};

struct Stage {
    std::uint64_t seed = 1;
    int fps = 60;
    std::vector<PrefPreset> prefs;           // in script order, keys unique
    bool online = true;
    std::vector<ConfigAssignment> config;    // in script order, slots unique
    ConfigAnswer config_answer = ConfigAnswer::Slots;
    std::optional<double> config_after;      // seconds; unset: the next frame
    // Per key, in script order; once used up the last entry stays in force.
    std::map<AdKey, std::vector<AdBehaviour>> ads;
    std::vector<ServedFile> served;          // in script order, paths unique
    // Packages the Java side's activity counts as installed (none by default).
    std::vector<std::string> installed;
};

struct Start {
    enum class Kind {
        Boot,        // build index 0 with the loading scene's managers
        SceneFile,   // `open FILE.json`
        BuildIndex,  // `open N`
    };
    Kind kind = Kind::Boot;
    std::string scene_file;  // SceneFile: resolved against the script's folder
    int build_index = 0;     // BuildIndex (and 0 for Boot)
    SourceLocation where;
    friend bool operator==(const Start&, const Start&) = default;
};

// ---- Acting ---------------------------------------------------------------

struct RunSeconds { double seconds = 0; friend bool operator==(const RunSeconds&, const RunSeconds&) = default; };
struct RunFrames { int frames = 0; friend bool operator==(const RunFrames&, const RunFrames&) = default; };
struct PressObject { ObjectPath path; friend bool operator==(const PressObject&, const PressObject&) = default; };
struct PressPoint { double x = 0, y = 0; friend bool operator==(const PressPoint&, const PressPoint&) = default; };
struct Drag {
    double x = 0, y = 0;
    int events = 1;  // drag events, one a frame
    friend bool operator==(const Drag&, const Drag&) = default;
};
struct Release { friend bool operator==(const Release&, const Release&) = default; };
struct Click { ObjectPath path; friend bool operator==(const Click&, const Click&) = default; };
struct Call {
    ObjectPath path;
    std::string component;
    std::string operation;
    std::optional<RawValue> arg;
    friend bool operator==(const Call&, const Call&) = default;
};
// `set`: a reflected field written as a scene file would write it.
struct SetField {
    ObjectPath path;
    std::string component;
    std::string field;
    RawValue value;  // a list or object holds its JSON, bare
    friend bool operator==(const SetField&, const SetField&) = default;
};
struct SetStatic {
    std::string class_name;
    std::string field;
    RawValue value;
    friend bool operator==(const SetStatic&, const SetStatic&) = default;
};
struct AdClose { friend bool operator==(const AdClose&, const AdClose&) = default; };
struct AdEarn { friend bool operator==(const AdEarn&, const AdEarn&) = default; };
struct Pause { friend bool operator==(const Pause&, const Pause&) = default; };
struct Resume { friend bool operator==(const Resume&, const Resume&) = default; };
struct Quit { friend bool operator==(const Quit&, const Quit&) = default; };
// The phone's back button (Escape in the window).
struct Back { friend bool operator==(const Back&, const Back&) = default; };
// `clock +3d`: moves the virtual UTC (not game time) by this much.
struct ClockShift {
    std::int64_t seconds = 0;
    friend bool operator==(const ClockShift&, const ClockShift&) = default;
};

// ---- Checking -------------------------------------------------------------

struct ExpectLog { std::string text; friend bool operator==(const ExpectLog&, const ExpectLog&) = default; };
struct ExpectNoLog { std::string text; friend bool operator==(const ExpectNoLog&, const ExpectNoLog&) = default; };
struct ExpectCount {
    std::string text;
    int count = 0;
    friend bool operator==(const ExpectCount&, const ExpectCount&) = default;
};
struct Mark { friend bool operator==(const Mark&, const Mark&) = default; };
struct ExpectScene { int build_index = 0; friend bool operator==(const ExpectScene&, const ExpectScene&) = default; };
struct ExpectActive {
    ObjectPath path;
    bool active = true;
    friend bool operator==(const ExpectActive&, const ExpectActive&) = default;
};
struct ExpectSprite {
    ObjectPath path;
    std::string sprite;
    friend bool operator==(const ExpectSprite&, const ExpectSprite&) = default;
};
struct ExpectInteractable {
    ObjectPath path;
    bool interactable = true;
    friend bool operator==(const ExpectInteractable&, const ExpectInteractable&) = default;
};
struct ExpectText {
    ObjectPath path;
    std::string text;
    friend bool operator==(const ExpectText&, const ExpectText&) = default;
};
struct ExpectVisible {
    ObjectPath path;
    bool visible = true;
    friend bool operator==(const ExpectVisible&, const ExpectVisible&) = default;
};
struct ExpectTag {
    ObjectPath path;
    std::string tag;
    friend bool operator==(const ExpectTag&, const ExpectTag&) = default;
};
struct ExpectChildren {
    ObjectPath path;
    int count = 0;
    friend bool operator==(const ExpectChildren&, const ExpectChildren&) = default;
};
struct ExpectPoints {
    ObjectPath path;
    int count = 0;
    friend bool operator==(const ExpectPoints&, const ExpectPoints&) = default;
};
inline constexpr double default_position_tolerance = 0.001;
inline constexpr double default_fill_tolerance = 0.001;
struct ExpectPosition {
    ObjectPath path;
    double x = 0, y = 0;
    double tolerance = default_position_tolerance;
    friend bool operator==(const ExpectPosition&, const ExpectPosition&) = default;
};
struct ExpectField {
    ObjectPath path;
    std::string component;
    std::string field;
    RawValue value;
    friend bool operator==(const ExpectField&, const ExpectField&) = default;
};
struct ExpectStatic {
    std::string class_name;
    std::string field;
    RawValue value;
    friend bool operator==(const ExpectStatic&, const ExpectStatic&) = default;
};
struct ExpectPref {
    std::string key;
    PrefValue value;
    friend bool operator==(const ExpectPref&, const ExpectPref&) = default;
};
struct ExpectNoPref { std::string key; friend bool operator==(const ExpectNoPref&, const ExpectNoPref&) = default; };
struct ExpectFill {
    ObjectPath path;
    double value = 0;
    double tolerance = default_fill_tolerance;
    friend bool operator==(const ExpectFill&, const ExpectFill&) = default;
};
struct ExpectAd {
    using State = AdState;
    AdKey key;
    State state = State::None;
    friend bool operator==(const ExpectAd&, const ExpectAd&) = default;
};

using Command = std::variant<
    RunSeconds, RunFrames, PressObject, PressPoint, Drag, Release, Click, Call, SetField, SetStatic, AdClose, AdEarn,
    Pause, Resume, Quit, ClockShift, Back,
    ExpectLog, ExpectNoLog, ExpectCount, Mark, ExpectScene, ExpectActive, ExpectSprite,
    ExpectInteractable, ExpectText, ExpectVisible, ExpectTag, ExpectChildren, ExpectPoints,
    ExpectPosition, ExpectField, ExpectStatic, ExpectPref, ExpectNoPref, ExpectFill, ExpectAd>;

struct ScenarioStep {
    SourceLocation where;
    Command command;
    friend bool operator==(const ScenarioStep&, const ScenarioStep&) = default;
};

// The script keyword of a command: "press", "expect position", ...
std::string_view command_name(const Command& command);
// The command as a script line (canonical spelling, quotes where needed);
// parsing it again gives the same command.
std::string format_command(const Command& command);
// A text in double quotes, and a number in its shortest exact spelling, as a
// script line writes them (for the stage lines a recording writes).
std::string quote_scenario_text(std::string_view text);
std::string format_scenario_number(double value);

struct Scenario {
    std::string file;    // the script's path as given
    std::string folder;  // the folder relative paths were resolved against
    Stage stage;
    Start start;
    std::vector<ScenarioStep> steps;
};

struct ScenarioError {
    SourceLocation where;
    std::string message;
    std::string text() const;  // "FILE:LINE: message"
    friend bool operator==(const ScenarioError&, const ScenarioError&) = default;
};

struct ScenarioParseResult {
    std::optional<Scenario> scenario;  // set only when there are no errors
    std::vector<ScenarioError> errors;  // in line order
    bool ok() const { return errors.empty(); }
    std::string error_text() const;  // one error per line, each ending in '\n'
};

struct ScenarioParseOptions {
    bool check_files = false;  // report `open`/`serve` files that do not exist
};

// Reads and parses a script file; checks that the files it names exist.
ScenarioParseResult parse_scenario(const std::string& path);
// Parses script text; `path` names the script in messages and gives the
// folder relative paths resolve against.
ScenarioParseResult parse_scenario_text(std::string_view text, const std::string& path,
                                        ScenarioParseOptions options = {});

// The remote configuration slots by their LoadingScene field names.
inline constexpr int config_slot_count = 26;
std::optional<int> config_slot_index(std::string_view name);  // "AdsPerameter" -> 19
std::string_view config_slot_name(int slot);                  // 19 -> "AdsPerameter"; "" if out of range

}  // namespace wrapline
