#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/solve/level_search.h"

namespace wrapline {
namespace {

const std::string kContent = WRAPLINE_SOURCE_DIR "/content";

// Build index of level n; the first three scenes are the menus.
constexpr int kFirstLevelIndex = 3;
// Levels 1 to 3 teach the drag, so their straight drag may win.
constexpr int kFirstPuzzleLevel = 4;

int scenes_in_build() {
    const nlohmann::json build = nlohmann::json::parse(std::ifstream(kContent + "/build.json"));
    return int(build.at("scenes").size());
}

// Only the first move of the search: the straight drag from the hand to the
// target. It wins exactly when the level is solved.
SolveSettings straight_drag_only() {
    SolveSettings s;
    s.max_candidates = 1;
    s.random_sample = 0;
    s.threads = 1;
    s.max_seconds = 60;
    return s;
}

TEST(ShippedLevels, TheStraightDragDoesNotWinFromLevelFourOn) {
    RunnerOptions options;
    options.content_dir = kContent;
    const int scenes = scenes_in_build();
    ASSERT_GT(scenes, kFirstLevelIndex + kFirstPuzzleLevel);
    for (int index = kFirstLevelIndex + kFirstPuzzleLevel - 1; index < scenes; ++index) {
        const int level = index - kFirstLevelIndex + 1;
        const LevelSolution s = solve_level({index, {}}, straight_drag_only(), options);
        ASSERT_TRUE(s.error.empty()) << "level " << level << ": " << s.error;
        EXPECT_EQ(s.candidates, 1) << "level " << level;
        EXPECT_FALSE(s.solved) << "level " << level << ": the straight drag to the target wins";
    }
}

// The teaching levels stay open: their straight drag still wins.
TEST(ShippedLevels, TheStraightDragWinsTheTeachingLevels) {
    RunnerOptions options;
    options.content_dir = kContent;
    for (int level = 1; level < kFirstPuzzleLevel; ++level) {
        const LevelSolution s = solve_level({kFirstLevelIndex + level - 1, {}}, straight_drag_only(), options);
        ASSERT_TRUE(s.error.empty()) << "level " << level << ": " << s.error;
        EXPECT_TRUE(s.solved && s.straight_wins) << "level " << level;
    }
}

}  // namespace
}  // namespace wrapline
