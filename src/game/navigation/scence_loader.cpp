#include "game/navigation/scence_loader.h"

#include "engine/runtime.h"
#include "engine/singleton_call.h"

namespace wrapline {

thread_local Ref<Scence_Loader> Scence_Loader::Instash;

void Scence_Loader::reflect(TypeBuilder<Scence_Loader>& t) {
    t.static_field("Instash", &Instash)
        .field("Number_Of_levels", &Scence_Loader::Number_Of_levels)
        .field("Button_Audio_source", &Scence_Loader::Button_Audio_source)
        .field("Button_Press_Sound", &Scence_Loader::Button_Press_Sound)
        .field("lastPlayed", &Scence_Loader::lastPlayed, Access::Private)
        .op("GO_To_Start_Manu", &Scence_Loader::GO_To_Start_Manu)
        .op("Load_Selected_Level", &Scence_Loader::Load_Selected_Level)
        .op("GO_To_Level_Manu", &Scence_Loader::GO_To_Level_Manu)
        .op("Load_Next_Level", &Scence_Loader::Load_Next_Level)
        .op("GoToLastPlayedRound", &Scence_Loader::GoToLastPlayedRound)
        .op("Restart_Level", &Scence_Loader::Restart_Level)
        .op("SkipLevel", &Scence_Loader::SkipLevel)
        .op("RewadSkipLevel", &Scence_Loader::RewadSkipLevel)
        .op("Quitegame", &Scence_Loader::Quitegame)
        .op("Play_Button_Sound", &Scence_Loader::Play_Button_Sound)
        // The timer finds the twins by these names.
        .op("GO_To_Start_manu", &Scence_Loader::GO_To_Start_manu)
        .op("Load_Selected_level", &Scence_Loader::Load_Selected_level)
        .op("GO_To_Level_manu", &Scence_Loader::GO_To_Level_manu)
        .op("Load_Next_level", &Scence_Loader::Load_Next_level)
        .op("GoToLastPlayed_Round", &Scence_Loader::GoToLastPlayed_Round)
        .op("Restart_level", &Scence_Loader::Restart_level);
}

void Scence_Loader::awake() {
    // A loader of a scene that went, or is going, reads as absent.
    if (!Instash) Instash = Ref<Scence_Loader>(this);
    Store& store = runtime().store();
    store.set_int_if_absent(kProgressKey, kFirstLevel);
    lastPlayed = store.get_int(kProgressKey);
}

// Buttons: press sound now, the scene change 0.2 s later.

void Scence_Loader::GO_To_Start_Manu() { press_then("GO_To_Start_manu"); }

void Scence_Loader::Load_Selected_Level(int LevelNo) {
    Number_Of_levels = LevelNo;
    press_then("Load_Selected_level");
}

void Scence_Loader::GO_To_Level_Manu() { press_then("GO_To_Level_manu"); }
void Scence_Loader::Load_Next_Level() { press_then("Load_Next_level"); }
void Scence_Loader::GoToLastPlayedRound() { press_then("GoToLastPlayed_Round"); }
void Scence_Loader::Restart_Level() { press_then("Restart_level"); }

void Scence_Loader::SkipLevel() {
    // No ad hub (a scene opened on its own): no reward can ever come, so the
    // skip goes through as if it had been earned.
    if (!call_instance_or_log("AdManager", "Reward", "AdManager is absent: Reward(\"SkipLevel\") skipped",
                         std::string("SkipLevel")))
        RewadSkipLevel();
}

void Scence_Loader::RewadSkipLevel() { load(runtime().scenes().active_index() + 1); }

void Scence_Loader::Quitegame() {
    debug_log("Quit game");
    runtime().quit();
}

void Scence_Loader::Play_Button_Sound() {
    AudioSource* source = Button_Audio_source.get();
    if (!source) {
        debug_log("Scence_Loader on '" + object().path() + "': no Button_Audio_source, press sound skipped");
        return;
    }
    source->play_one_shot(Button_Press_Sound);
}

// The twins.

void Scence_Loader::GO_To_Start_manu() {
    confirm_inter();
    load(kStartMenu);
}

void Scence_Loader::Load_Selected_level() {
    confirm_inter();
    load(Number_Of_levels + 2);
}

void Scence_Loader::GO_To_Level_manu() {
    confirm_inter();
    load(kLevelMenu);
}

void Scence_Loader::Load_Next_level() {
    confirm_inter();
    load(runtime().scenes().active_index() + 1);
}

void Scence_Loader::GoToLastPlayed_Round() {
    call_instance_or_log("CrossPromController", "OnQuitClick", "CrossPromController is absent: OnQuitClick skipped");
    confirm_inter();
    load(lastPlayed);
}

void Scence_Loader::Restart_level() {
    confirm_inter();
    load(runtime().scenes().active_index());
}

void Scence_Loader::press_then(const char* twin) {
    Play_Button_Sound();
    invoke(twin, kPressDelay);
}

void Scence_Loader::confirm_inter() const {
    call_instance_or_log("AdManager", "ConfirmInter", "AdManager is absent: ConfirmInter skipped");
}

void Scence_Loader::load(int build_index) const {
    SceneManager& scenes = runtime().scenes();
    if (build_index >= 0 && build_index < scenes.scene_count()) {
        scenes.load(build_index);
        return;
    }
    // Next or skip from the last level (or a stored or chosen number this
    // build does not hold): the player lands on the level menu, where every
    // level shows as passed.
    const std::string wanted = "No scene at build index " + std::to_string(build_index);
    if (kLevelMenu < scenes.scene_count()) {
        debug_log(wanted + ": opening the level menu");
        scenes.load(kLevelMenu);
        return;
    }
    runtime().log().error(wanted + " and no level menu: staying in this scene");
}

}  // namespace wrapline
