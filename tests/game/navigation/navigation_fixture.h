#pragma once
// A small build for navigation tests (loading, start menu, level menu and
// five levels, each with a Loader), and stand-ins for the ad hub and the
// promotion controller that write what they are asked into the log.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime.h"
#include "game/navigation/navigation_types.h"
#include "game/navigation/scence_loader.h"
#include "support/log_lines.h"

namespace wrapline::testing {

class FakeAdManager : public Component {
public:
    static constexpr const char* kTypeName = "AdManager";
    static Ref<FakeAdManager> instance;
    static void reflect(TypeBuilder<FakeAdManager>& t) {
        t.static_field("instance", &instance).op("ConfirmInter", &FakeAdManager::ConfirmInter).op("Reward", &FakeAdManager::Reward);
    }
    void awake() override { instance = Ref<FakeAdManager>(this); }
    // The scene it was asked in, and whether a load was already requested.
    void ConfirmInter() {
        auto& scenes = runtime().scenes();
        debug_log("fake hub: ConfirmInter in scene " + std::to_string(scenes.active_index()) +
                  (scenes.load_pending() ? ", load pending" : ""));
    }
    void Reward(std::string kind) { debug_log("fake hub: Reward " + kind); }
};
inline Ref<FakeAdManager> FakeAdManager::instance;

class FakeCrossProm : public Component {
public:
    static constexpr const char* kTypeName = "CrossPromController";
    static Ref<FakeCrossProm> instance;
    static void reflect(TypeBuilder<FakeCrossProm>& t) {
        t.static_field("instance", &instance).op("OnQuitClick", &FakeCrossProm::OnQuitClick);
    }
    void awake() override { instance = Ref<FakeCrossProm>(this); }
    void OnQuitClick() { debug_log("fake promo: OnQuitClick"); }
};
inline Ref<FakeCrossProm> FakeCrossProm::instance;

// Notes the quit hook.
class QuitProbe : public Component {
public:
    static constexpr const char* kTypeName = "QuitProbe";
    void on_application_quit() override { debug_log("quit hook"); }
};

inline RuntimeOptions navigation_options(const std::string& content = WRAPLINE_SOURCE_DIR "/tests/game/navigation/content") {
    RuntimeOptions o;
    o.content_dir = content;
    o.register_types = [](TypeRegistry& types) {
        register_navigation_types(types);
        types.add<FakeAdManager>();
        types.add<FakeCrossProm>();
        types.add<QuitProbe>();
    };
    return o;
}

class NavigationTest : public ::testing::Test {
protected:
    NavigationTest() { rt.scenes().load_build_list(rt.options().content_dir); }

    void open(int build_index) {
        rt.scenes().load(build_index);
        ASSERT_TRUE(rt.scenes().perform_pending_load());
    }
    int scene() const { return rt.scenes().active_index(); }
    Scence_Loader& loader() const { return *rt.world().find("Loader")->get_component<Scence_Loader>(); }
    // Long-lived stand-ins, as the loading scene would leave them.
    void add_hub() { keep(rt.world().create_object("Hub")).add_component<FakeAdManager>(); }
    void add_promo() { keep(rt.world().create_object("Promo")).add_component<FakeCrossProm>(); }
    GameObject& keep(GameObject& o) {
        rt.world().keep_alive(o);
        return o;
    }

    // Log lines since `from` that contain `part`, in order.
    std::vector<std::string> lines(const std::string& part, size_t from = 0) const {
        return log_lines(rt.log(), part, from);
    }
    size_t log_end() const { return rt.log().lines().size(); }

    mutable Runtime rt{navigation_options()};
};

}  // namespace wrapline::testing
