/*
 * Follows a sound from an AudioSource through the AudioSystem to the installed output, where a spy
 * notes what arrives. The source keeps its own record in plays(), while the system's sound and
 * music switches decide what the output hears. Outputs are swapped with set_output, so one test
 * can compare what successive outputs receive. The ParticleEffect test at the end checks the same
 * double access, by direct call and through reflection.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/render/particle_effect.h"
#include "engine/runtime.h"
#include "support/test_components.h"

namespace wrapline {
namespace {

using testing::test_options;

// Sits outside the spy so that a test can still read it after the spy has moved into the audio
// system. Effects add to clips and paths together, so paths[i] belongs to clips[i].
struct Played {
    std::vector<std::string> clips, paths;
    std::vector<std::string> music;  // "start NAME" and "stop", in order
};

class SpyOutput : public AudioOutput {
public:
    explicit SpyOutput(Played& played) : played_(played) {}
    void play(const std::string& clip, const std::string& path) override {
        played_.clips.push_back(clip);
        played_.paths.push_back(path);
    }
    // The path is dropped because the music checks compare only names and the order of starts and
    // stops.
    void play_music(const std::string& clip, const std::string&) override { played_.music.push_back("start " + clip); }
    void stop_music() override { played_.music.push_back("stop"); }

private:
    Played& played_;
};

TEST(AudioSource, PlaysRecordAndReachTheOutput) {
    Runtime rt(test_options());
    AudioSystem* audio = rt.subsystem<AudioSystem>();
    ASSERT_NE(audio, nullptr);
    Played played;
    audio->set_output(std::make_unique<SpyOutput>(played));
    AudioSource& source = rt.world().create_object("Speaker").add_component<AudioSource>();
    source.clip = {"music"};
    source.play();
    source.play_one_shot({"click"});
    // The clip is passed as an argument, so the source's own clip, "music", is not used in its
    // place.
    source.play_one_shot({""});  // nothing to play: a warning, no record
    EXPECT_EQ(source.plays(), (std::vector<std::string>{"music", "click"}));
    EXPECT_EQ(played.clips, (std::vector<std::string>{"music", "click"}));
    // Index 1 is "click", the second sound played; only part of the path is compared, so the
    // folder before it may vary.
    EXPECT_NE(played.paths[1].find("sounds/click.wav"), std::string::npos);
    // Looks at the last line only, so it has to come before anything else that might log.
    EXPECT_EQ(rt.log().lines().back().level, LogLevel::Warning);
    // Checks read the plays through reflection; the "play" operation plays the clip.
    source.type().operation("play")->call(source, {});
    // Two plays came from the direct calls and the third from the operation, so both ways feed one
    // record.
    EXPECT_EQ(std::get<std::vector<std::string>>(source.type().field("plays")->get(source)).size(), 3u);
}

TEST(AudioSource, DefaultOutputRecords) {
    Runtime rt(test_options());
    AudioSource& source = rt.world().create_object("Speaker").add_component<AudioSource>();
    source.play_one_shot({"pop"});
    // No set_output here: this is the output the runtime starts with. The cast gives null for any
    // other type, and the ASSERT then ends the test before the pointer is used.
    auto* recording = dynamic_cast<RecordingAudioOutput*>(&rt.subsystem<AudioSystem>()->output());
    ASSERT_NE(recording, nullptr);
    EXPECT_EQ(recording->played(), (std::vector<std::string>{"pop"}));
}

// The player's two switches: sound off keeps effects from the speaker (the
// source still counts them), music off stops the loop and on brings it back;
// a new output picks the music up, a muted one does not.
TEST(AudioSystem, SwitchesKeepEffectsAndMusicFromTheOutput) {
    Runtime rt(test_options());
    AudioSystem& audio = *rt.subsystem<AudioSystem>();
    Played played;
    audio.set_output(std::make_unique<SpyOutput>(played));
    AudioSource& source = rt.world().create_object("Speaker").add_component<AudioSource>();
    audio.play_music("music_loop", "m.wav");
    audio.play_music("music_loop", "m.wav");  // already on: goes on as it is
    audio.set_sound_on(false);
    source.play_one_shot({"click"});
    audio.set_music_on(false);
    // Repeating the switch must not send a second "stop"; the expected list holds just one.
    audio.set_music_on(false);
    audio.set_sound_on(true);
    source.play_one_shot({"pop"});
    audio.set_music_on(true);
    EXPECT_EQ(source.plays(), (std::vector<std::string>{"click", "pop"}));
    EXPECT_EQ(played.clips, (std::vector<std::string>{"pop"}));
    EXPECT_EQ(played.music, (std::vector<std::string>{"start music_loop", "stop", "start music_loop"}));

    Played next;
    audio.set_output(std::make_unique<SpyOutput>(next));
    EXPECT_EQ(next.music, (std::vector<std::string>{"start music_loop"}));
    audio.set_music_on(false);
    Played muted;
    audio.set_output(std::make_unique<SpyOutput>(muted));
    EXPECT_TRUE(muted.music.empty());
    // The chosen loop is remembered while music is off, even across a change of output.
    EXPECT_EQ(audio.music(), "music_loop");
}

TEST(ParticleEffect, PlayCountsAndStops) {
    Runtime rt(test_options());
    ParticleEffect& fx = rt.world().create_object("Spark").add_component<ParticleEffect>();
    fx.play();
    fx.type().operation("play")->call(fx, {});
    EXPECT_EQ(fx.play_count(), 2);
    EXPECT_TRUE(fx.is_playing());
    fx.stop();
    EXPECT_FALSE(fx.is_playing());
    // Stopping ends the playing state but leaves the count at 2.
    EXPECT_EQ(std::get<int>(fx.type().field("play_count")->get(fx)), 2);
}

}  // namespace
}  // namespace wrapline
