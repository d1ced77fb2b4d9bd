// The moments headless play writes for the start-up benchmark: the first
// frame once, then, the frame the configuration was read in, the answer, and
// play told to end.
#include "app/startup_times.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "engine/runtime.h"
#include "game/game_types.h"
#include "game/startup/loading_scene.h"

namespace wrapline {
namespace {

std::string written(std::FILE* f) {
    std::string out(size_t(std::ftell(f)), '\0');
    std::rewind(f);
    out.resize(std::fread(out.data(), 1, out.size(), f));
    return out;
}

TEST(StartupTimes, FirstFrameOnceThenTheAnswerEndsPlay) {
    RuntimeOptions o;
    o.register_types = register_game_types;
    Runtime rt(o);
    LoadingScene& screen = rt.world().create_object("Loading").add_component<LoadingScene>();
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    StartupTimes times(out);
    // Without a Java host the bridge's failure would end the wait in the next
    // frame; the answer comes first.
    rt.frame();
    EXPECT_FALSE(times.after_frame(rt));
    EXPECT_FALSE(times.after_frame(rt)) << "still no answer";
    screen.OnConfigReceived(std::vector<std::string>(26, "x"));
    ASSERT_TRUE(screen.answered());
    EXPECT_TRUE(times.after_frame(rt));

    std::istringstream lines(written(out));
    std::fclose(out);
    std::vector<std::string> moments;
    long long previous = 0;
    for (std::string word, moment; lines >> word >> moment;) {
        long long ns = 0;
        lines >> ns;
        EXPECT_EQ(word, "startup");
        EXPECT_GT(ns, 0);
        if (moment != "jvm-start" && moment != "jvm-ready") {
            EXPECT_GE(ns, previous) << moment;
            previous = ns;
            moments.push_back(moment);
        }
    }
    // The JVM's moments come only when this process started one.
    EXPECT_EQ(moments, (std::vector<std::string>{"first-frame", "config-answer"}));
}

}  // namespace
}  // namespace wrapline
