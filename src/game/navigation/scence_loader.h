#pragma once
// The component behind every navigation button: menus, a chosen level, next,
// restart, the furthest level reached, skip by reward and quit. It also owns
// the stored progress "CurrentLevelNo". Each scene with such buttons carries
// its own loader; it does not outlive its scene.

#include "engine/audio/audio_source.h"
#include "engine/runtime.h"

namespace wrapline {

class Scence_Loader : public Component {
public:
    static constexpr const char* kTypeName = "Scence_Loader";

    // Build order the whole game relies on.
    static constexpr int kStartMenu = 1;
    static constexpr int kLevelMenu = 2;
    static constexpr int kFirstLevel = 3;
    static constexpr const char* kProgressKey = "CurrentLevelNo";
    static constexpr double kPressDelay = 0.2;

    // The loader the ad managers call back into (RewadSkipLevel).
    static thread_local Ref<Scence_Loader> Instash;

    int Number_Of_levels = 0;
    Ref<AudioSource> Button_Audio_source;
    AudioClip Button_Press_Sound;
    int lastPlayed = 0;

    static void reflect(TypeBuilder<Scence_Loader>& t);

    void awake() override;

    void GO_To_Start_Manu();
    void Load_Selected_Level(int LevelNo);
    void GO_To_Level_Manu();
    void Load_Next_Level();
    void GoToLastPlayedRound();
    void Restart_Level();
    void SkipLevel();
    void RewadSkipLevel();
    void Quitegame();
    void Play_Button_Sound();

private:
    // The delayed twins; only the one-shot timer reaches them.
    void GO_To_Start_manu();
    void Load_Selected_level();
    void GO_To_Level_manu();
    void Load_Next_level();
    void GoToLastPlayed_Round();
    void Restart_level();

    void press_then(const char* twin);
    void confirm_inter() const;
    // Loads a build index, or the level menu when the build does not hold it.
    void load(int build_index) const;
};

}  // namespace wrapline
