// The settings menu's Sound and Music switches hold across a restart: the
// shipped start menu, played twice on one data folder, finds the switch the
// first run made, both on the icon and in what reaches the speaker; and the
// music loop the loading scene starts keeps to the stored switch.
#include "game/navigation/audio_switch.h"

#include <gtest/gtest.h>

#include "app/services/app_services.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/ui/pointer_input.h"
#include "support/temp_data_folder.h"

namespace wrapline {
namespace {

const std::string kContent = WRAPLINE_SOURCE_DIR "/content";

class AudioSwitchRestartTest : public ::testing::Test {
protected:
    std::unique_ptr<Runtime> start_at(int build_index) {
        RuntimeOptions o = app_runtime_options();
        o.content_dir = kContent;
        auto rt = std::make_unique<Runtime>(data.wire(o));
        EXPECT_TRUE(rt->scenes().load_build_list(kContent));
        rt->scenes().load(build_index);
        EXPECT_TRUE(rt->scenes().perform_pending_load());
        rt->run_frames(2);
        return rt;
    }
    static void click(Runtime& rt, const std::string& path) {
        PointerInput& pointer = *rt.subsystem<PointerInput>();
        pointer.press(*pointer.screen_point_of(*rt.world().find(path)));
        rt.frame();
        pointer.release();
        rt.frame();
    }
    static std::string icon(Runtime& rt, const std::string& item) {
        return rt.world().find("Canvas/Settings Menu/" + item + "/Icon")->get_component<Image>()->sprite.name;
    }

    testing::TempDataFolder data;
};

TEST_F(AudioSwitchRestartTest, ASwitchMadeInOneRunIsWhatTheNextFinds) {
    {
        auto rt = start_at(1);
        click(*rt, "Canvas/Settings Menu/Settings");
        click(*rt, "Canvas/Settings Menu/Sound");
        click(*rt, "Canvas/Settings Menu/Music");
        EXPECT_FALSE(rt->subsystem<AudioSystem>()->sound_on());
        EXPECT_FALSE(rt->subsystem<AudioSystem>()->music_on());
    }
    auto rt = start_at(1);
    EXPECT_EQ(icon(*rt, "Sound"), "icon_sound_off");
    EXPECT_EQ(icon(*rt, "Music"), "icon_music_off");
    AudioSystem& audio = *rt->subsystem<AudioSystem>();
    EXPECT_FALSE(audio.sound_on());
    EXPECT_FALSE(audio.music_on());
    click(*rt, "Canvas/Settings Menu/Settings");
    click(*rt, "Canvas/Settings Menu/Music");
    EXPECT_EQ(icon(*rt, "Music"), "icon_music");
    EXPECT_EQ(rt->store().get_int("MusicOn"), 1);
    // The item's press sound played, and sound being off kept it from the speaker.
    EXPECT_EQ(rt->world().find("Canvas/Settings Menu/Music")->get_component<AudioSource>()->plays().size(), 1u);
    auto* speaker = dynamic_cast<RecordingAudioOutput*>(&audio.output());
    ASSERT_TRUE(speaker);
    EXPECT_TRUE(speaker->played().empty());
}

TEST_F(AudioSwitchRestartTest, TheLoadingSceneStartsTheMusicLoopAsTheSwitchSays) {
    struct Case {
        int stored;  // -1: never switched
        std::string looping;
    };
    for (const Case& c : {Case{-1, "music_loop"}, Case{1, "music_loop"}, Case{0, ""}}) {
        {
            Runtime before(data.wire(app_runtime_options()));
            if (c.stored >= 0) before.store().set_int("MusicOn", c.stored);
        }
        auto rt = start_at(0);
        AudioSystem& audio = *rt->subsystem<AudioSystem>();
        EXPECT_EQ(audio.music(), "music_loop") << c.stored;
        EXPECT_EQ(dynamic_cast<RecordingAudioOutput&>(audio.output()).music(), c.looping) << c.stored;
    }
}

}  // namespace
}  // namespace wrapline
