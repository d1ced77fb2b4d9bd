/*
 * Checks that the search for a level's winning move tries simple moves before longer ones and
 * gives a repeatable answer. The tests of the move order work on a hand-made probe and play no
 * level. The others run solve_level on scenes of the real content, picked by build index, or by
 * file path with -1 as the index. One fixture writes a changed copy of a level that cannot be won,
 * to show how a search ends without a solution.
 */
#include "app/solve/level_search.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/solve/move_order.h"

namespace wrapline {
namespace {

namespace fs = std::filesystem;

const std::string kContent = WRAPLINE_SOURCE_DIR "/content";

RunnerOptions runner_options() {
    RunnerOptions o;
    o.content_dir = kContent;
    return o;
}

SolveSettings small_budget(int threads) {
    SolveSettings s;
    s.max_candidates = 400;
    s.max_seconds = 30;
    s.random_sample = 8;
    s.threads = threads;
    return s;
}

// The three detours differ in length, so their order is fixed. The straight path is 6 long; by way
// of (0.5, 1) it is about 6.09, by (-1, 0) about 6.32 and by (2, 0) about 7.21.
LevelProbe three_anchor_probe() {
    LevelProbe p;
    p.grab = {0, -3};
    p.target = {0, 3};
    p.anchors = {{2, 0}, {-1, 0}, {0.5f, 1}};
    return p;
}

TEST(MoveOrder, FewerWaypointsFirstThenShorterPaths) {
    const LevelProbe p = three_anchor_probe();
    // The limit of 3 waypoints counts the target, which leaves room for two anchors at most. The
    // cap of 1000 is far above the ten moves there are, so nothing is cut here.
    const std::vector<CandidateMove> moves = ordered_moves(p, 3, 1000);
    // 1 straight, 3 with one anchor, 3 * 2 with two (no anchor twice in a row).
    ASSERT_EQ(moves.size(), 10u);
    EXPECT_EQ(moves.front().waypoints, std::vector<Vec2>{p.target});
    for (size_t i = 1; i < moves.size(); ++i) {
        const size_t a = moves[i - 1].waypoints.size(), b = moves[i].waypoints.size();
        ASSERT_LE(a, b);
        if (a == b) {
            // Lengths are compared only between moves with equally many waypoints, since a longer
            // straight move still goes before a shorter detour. The small allowance is for float
            // rounding.
            EXPECT_LE(path_length(p.grab, moves[i - 1]), path_length(p.grab, moves[i]) + 1e-5f);
        }
        EXPECT_EQ(moves[i].waypoints.back(), p.target);
    }
    EXPECT_EQ(ordered_moves(p, 3, 4).size(), 4u);
}

TEST(MoveOrder, RandomSampleRepeatsForItsSeedAndEndsOnTheTarget) {
    const LevelProbe p = three_anchor_probe();
    const auto a = random_moves(p, 4, 50, 7);
    EXPECT_EQ(a, random_moves(p, 4, 50, 7));
    EXPECT_NE(a, random_moves(p, 4, 50, 8));
    for (const CandidateMove& m : a) {
        ASSERT_GE(m.waypoints.size(), 1u);
        EXPECT_LE(m.waypoints.size(), 4u);
        EXPECT_EQ(m.waypoints.back(), p.target);
    }
}

// Level 10 of the build: the straight drag loses, a detour past the bomb wins.
TEST(LevelSearch, FindsTheSimplestWinWhereTheStraightDragLoses) {
    const LevelSolution s = solve_level({12, {}}, small_budget(2), runner_options());
    ASSERT_TRUE(s.error.empty()) << s.error;
    ASSERT_TRUE(s.solved);
    EXPECT_EQ(s.kind, LevelKind::Rope);
    EXPECT_FALSE(s.straight_wins);
    // Two waypoints are one detour point and the target. Fewer waypoints are tried first, so the
    // straight drag was played and lost before this move, which is why candidates must be above 1.
    EXPECT_EQ(s.move.waypoints.size(), 2u);
    EXPECT_GT(s.candidates, 1);
    EXPECT_NE(s.script.find("expect active Canvas/WinPanel true"), std::string::npos);
    EXPECT_EQ(s.random_played, 8);
}

TEST(LevelSearch, TheResultDoesNotDependOnTheNumberOfThreads) {
    const LevelSolution one = solve_level({12, {}}, small_budget(1), runner_options());
    const LevelSolution three = solve_level({12, {}}, small_budget(3), runner_options());
    ASSERT_TRUE(one.solved && three.solved);
    EXPECT_EQ(one.move, three.move);
    // The count has to agree too, so moves that other threads play ahead of the winning one must
    // not show up in it.
    EXPECT_EQ(one.candidates, three.candidates);
    EXPECT_EQ(one.script, three.script);
    EXPECT_EQ(one.random_wins, three.random_wins);
}

class Unwinnable : public ::testing::Test {
protected:
    // Level 1 with an enemy wall across the whole screen between the hand and the dog.
    void SetUp() override {
        nlohmann::json level = nlohmann::json::parse(std::ifstream(kContent + "/scenes/level_001.json"));
        level["objects"].push_back({{"name", "Wall"},
                                    {"tag", "Enmy"},
                                    {"position", {0, 0, 0}},
                                    {"components", {{{"type", "BoxCollider"}, {"size", {8, 0.5, 1}}}}}});
        // The process id in the name keeps test processes running side by side from writing over
        // each other's level.
        file_ = (fs::temp_directory_path() / ("unwinnable-" + std::to_string(::getpid()) + ".json")).string();
        std::ofstream(file_) << level.dump();
    }
    void TearDown() override { fs::remove(file_); }
    std::string file_;
};

TEST_F(Unwinnable, IsNotSolvedAndEveryMoveInReachWasTried) {
    SolveSettings settings = small_budget(2);
    // At most one anchor before the target keeps the list of moves short enough to finish within
    // the budget. Equal counts below then show that the search ended because it ran out of moves,
    // not because it hit a limit.
    settings.max_waypoints = 2;
    const LevelSolution s = solve_level({-1, file_}, settings, runner_options());
    ASSERT_TRUE(s.error.empty()) << s.error;
    EXPECT_FALSE(s.solved);
    EXPECT_FALSE(s.straight_wins);
    EXPECT_EQ(s.candidates, s.moves_in_reach);
    EXPECT_EQ(s.random_wins, 0);
}

TEST(LevelSearch, ASceneWithoutALevelControllerIsAnError) {
    // The start menu is a scene that loads but has nothing to drag. The failure comes back as text
    // in `error`, with solved left false.
    const LevelSolution s = solve_level({-1, kContent + "/scenes/start_menu.json"}, small_budget(1), runner_options());
    EXPECT_FALSE(s.solved);
    EXPECT_NE(s.error.find("no GameManager, DRAG or Line_Renderer"), std::string::npos) << s.error;
}

}  // namespace
}  // namespace wrapline
