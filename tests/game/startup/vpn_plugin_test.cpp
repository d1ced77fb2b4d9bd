// The plugin bridge over the in-process host, through the suite every Java
// host passes; without a Java host; and the desktop variant.
#include "game/startup/vpn_plugin.h"

#include "game/startup/vpn_plugin_editor.h"
#include "support/in_process_world.h"
#include "support/vpn_plugin_suite.h"

namespace wrapline::testing {

// The tests themselves are in the suite's header; this line runs them with InProcessWorld as the
// host type.
INSTANTIATE_TYPED_TEST_SUITE_P(InProcess, VpnPluginSuite, InProcessWorld);

namespace {

TEST(VpnPluginWithoutJava, ARequestItCannotPassOnReachesTheCreatorWhenItsAnswerWasDue) {
    Runtime rt(test_options());
    std::vector<std::string> failures;
    std::vector<int64_t> frames;
    int answers = 0;
    // The creator's callback notes the frame as well as the reason, which tells a failure
    // delivered during the call from one delivered later.
    VpnPlugin plugin([&](const std::string& why) {
        failures.push_back(why);
        frames.push_back(rt.time().frame);
    });
    plugin.GetData(kPackage, [&](std::vector<std::string>) { ++answers; });
    rt.run_frames(3);
    EXPECT_EQ(failures, std::vector<std::string>{"no Java host"});
    // The request was made before any frame had run and three frames followed, yet the failure
    // came once, in frame 1: neither inside GetData nor repeated in frames 2 and 3.
    EXPECT_EQ(frames, std::vector<int64_t>{1});
    EXPECT_EQ(answers, 0) << "the request never reached Java";
    EXPECT_TRUE(logged(rt.log(), "VpnPluginAndroid: no plugin object: no Java host"));
}

TEST(VpnPluginEditor, EveryOperationOnlySaysItIsNotThereAndNeverAnswers) {
    Runtime rt(test_options());
    VpnPluginEditor editor;
    int answers = 0;
    editor.InitSDK("https://vpn.invalid", "carrier");
    editor.LoginToVPN();
    editor.IsConnected([&](bool) { ++answers; });
    editor.ConnectToVpn();
    editor.ChooseServer();
    editor.DisconnectFromVnp();
    editor.GetData(kPackage, [&](std::vector<std::string>) { ++answers; });
    editor.setData(kPackage);
    rt.run_frames(5);
    // Eight operations were called, one line each. The total of eight in the next check shows that
    // nothing else was logged, and the five frames leave time for a late answer to show.
    EXPECT_EQ(count_logged(rt.log(), "Editor not implemented"), 8u);
    EXPECT_EQ(rt.log().lines().size(), 8u);
    EXPECT_EQ(answers, 0);
}

}  // namespace
}  // namespace wrapline::testing
