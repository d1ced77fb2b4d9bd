#pragma once
// What the solver needs to know of a level, read from the level as loaded:
// which controller runs it, what the player presses, where the target is,
// the win and lose panels, and the points worth dragging through (round the
// obstacles, over the pick-ups). It also reads, while a move plays, whether
// the level is already lost or the reel-in never started.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/refs.h"

namespace wrapline {

class DRAG;
class Runtime;

enum class LevelKind {
    Rope,  // `GameManager` on the hand
    Drag,  // the older `DRAG` controller on the hand
    Line,  // `Line_Renderer`: the player moves the line's free end
};

const char* level_kind_name(LevelKind kind);

struct LevelProbe {
    LevelKind kind = LevelKind::Rope;
    std::string grab_path;  // the object the press goes to
    Vec2 grab{};            // where it stands
    Vec2 target{};          // where the move must end
    std::string win_panel_path;
    std::string lose_panel_path;
    std::vector<Vec2> anchors;  // waypoints worth trying, the target not among them
};

// The level open in `rt`; an empty optional with `why` set when it has no
// controller the solver knows, or the controller lacks a part.
std::optional<LevelProbe> probe_level(Runtime& rt, std::string& why);

// Read every frame while a move plays, on the level open in `rt`. The panels
// and the older controller are found once, when the watch starts, not by
// path every frame.
class LevelWatch {
public:
    LevelWatch(Runtime& rt, const LevelProbe& probe);

    // A loss is decided: pending, shown, or a hazard's flag raised.
    bool lost() const;
    // A rope level's reel-in (or the older controller's) has started; line
    // levels have none, and read as started.
    bool reel_started() const;
    bool win_panel_open() const { return open(win_panel_, probe_.win_panel_path); }

private:
    // The object found at the start, or (when there was none) by its path now.
    bool open(const ObjectRef& panel, const std::string& path) const;

    Runtime& rt_;
    const LevelProbe& probe_;
    ObjectRef win_panel_;
    ObjectRef lose_panel_;
    Ref<DRAG> drag_;
};

}  // namespace wrapline
