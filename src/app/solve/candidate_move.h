#pragma once
// One move the solver tries and how it reads as a scenario: press on what the
// player moves, drag through the waypoints (the last is where it lets go),
// release; then the frames the level was watched and the win check.

#include <string>
#include <vector>

#include "app/scenario/scenario_script.h"
#include "app/solve/level_probe.h"
#include "engine/core/math.h"

namespace wrapline {

// A level named on the command line: a build index, or a scene file.
struct LevelRef {
    int build_index = -1;
    std::string scene_file;  // when build_index < 0
    std::string label() const;  // "3" or the file's name
};

struct CandidateMove {
    std::vector<Vec2> waypoints;
    friend bool operator==(const CandidateMove&, const CandidateMove&) = default;
};

// Drag events one a frame, at most this far apart in world units.
inline constexpr float kDragStep = 0.3f;
// Frames the level runs before the press, as a player's first look.
inline constexpr int kFramesBeforePress = 6;

float path_length(Vec2 from, const CandidateMove& move);
// "(x, y) (x, y)"
std::string describe_waypoints(const CandidateMove& move);

// The script up to and with the release, opening the level as `open_text`
// says ("3", or a quoted file path).
std::string move_script(const std::string& open_text, const LevelProbe& probe, const CandidateMove& move);
// What follows the release: the frames watched, then the win check.
std::vector<Command> win_check_commands(const LevelProbe& probe, int frames_after_release);
// `open` for a level: its build index, or the scene file relative to `folder`
// (absolute when `folder` is empty).
std::string open_text_for(const LevelRef& level, const std::string& folder);

}  // namespace wrapline
