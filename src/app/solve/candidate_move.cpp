/*
 * Turns a solver's move into scenario text and commands. Coordinates are rounded for the script,
 * while lengths and drag counts come from the unrounded points.
 */
#include "app/solve/candidate_move.h"

#include <cmath>
#include <filesystem>
#include <sstream>

namespace wrapline {

namespace fs = std::filesystem;

namespace {

// Splits at each slash: `Canvas/Win` gives two names, an empty text none.
ObjectPath object_path(const std::string& text) {
    ObjectPath p;
    std::stringstream in(text);
    for (std::string name; std::getline(in, name, '/');) p.names.push_back(name);
    return p;
}

// Rounded up so no event exceeds the step: a distance of 1 needs 4 events (1 / 0.3 = 3.33). A drag
// that goes nowhere still gets one.
int drag_events(Vec2 from, Vec2 to) { return std::max(1, int(std::ceil(distance(from, to) / kDragStep))); }

// To the hundredth, so a script reads "-1.15", not the float's full spelling.
double script_number(float v) { return std::round(double(v) * 100) / 100; }

}  // namespace

std::string LevelRef::label() const {
    return build_index >= 0 ? std::to_string(build_index) : fs::path(scene_file).filename().string();
}

// `from` is a copy that walks along the waypoints; with none, the length is 0.
float path_length(Vec2 from, const CandidateMove& move) {
    float total = 0;
    for (const Vec2& p : move.waypoints) {
        total += distance(from, p);
        from = p;
    }
    return total;
}

std::string describe_waypoints(const CandidateMove& move) {
    std::string out;
    for (const Vec2& p : move.waypoints) {
        if (!out.empty()) out += ' ';
        out += "(" + format_scenario_number(script_number(p.x)) + ", " + format_scenario_number(script_number(p.y)) + ")";
    }
    return out;
}

std::string move_script(const std::string& open_text, const LevelProbe& probe, const CandidateMove& move) {
    std::string s = "open " + open_text + "\n";
    s += format_command(RunFrames{kFramesBeforePress}) + "\n";
    s += format_command(PressObject{object_path(probe.grab_path)}) + "\n";
    // Each drag is measured from where the last one ended, the first from the grab point.
    Vec2 from = probe.grab;
    for (const Vec2& p : move.waypoints) {
        s += format_command(Drag{script_number(p.x), script_number(p.y), drag_events(from, p)}) + "\n";
        from = p;
    }
    s += format_command(Release{}) + "\n";
    return s;
}

std::vector<Command> win_check_commands(const LevelProbe& probe, int frames_after_release) {
    std::vector<Command> out{RunFrames{frames_after_release}, ExpectActive{object_path(probe.win_panel_path), true}};
    // A level without a lose panel is judged by its win panel alone.
    if (!probe.lose_panel_path.empty()) out.push_back(ExpectActive{object_path(probe.lose_panel_path), false});
    return out;
}

std::string open_text_for(const LevelRef& level, const std::string& folder) {
    if (level.build_index >= 0) return std::to_string(level.build_index);
    std::error_code ec;
    fs::path file = fs::absolute(level.scene_file, ec);
    // A level at /w/scenes/a, seen from folder /w/out, becomes ../scenes/a.
    if (!folder.empty()) file = fs::relative(file, fs::absolute(folder, ec), ec);
    return quote_scenario_text(file.string());
}

}  // namespace wrapline
