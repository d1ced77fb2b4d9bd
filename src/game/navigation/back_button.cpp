#include "game/navigation/back_button.h"

#include "engine/core/field_access.h"
#include "engine/singleton_call.h"

#include "game/navigation/quit_prompt.h"
#include "game/navigation/scence_loader.h"

namespace wrapline {

BackStep back_step(int build_index) {
    if (build_index >= Scence_Loader::kFirstLevel) return BackStep::ToLevelMenu;
    if (build_index == Scence_Loader::kLevelMenu) return BackStep::ToStartMenu;
    if (build_index == Scence_Loader::kStartMenu) return BackStep::AskToQuit;
    if (build_index == 0) return BackStep::Quit;
    return BackStep::None;
}

namespace {

// The first component of type T on an active object of the scene.
template <class T>
T* find_active(Runtime& rt) {
    T* found = nullptr;
    rt.world().find_object_if([&found](GameObject& o) {
        if (!o.active_in_hierarchy()) return false;
        found = o.get_component<T>();
        return found != nullptr;
    });
    return found;
}

void toggle_quit_prompt(Runtime& rt) {
    QuitPrompt* prompt = find_active<QuitPrompt>(rt);
    if (!prompt) {
        rt.log().warning("back: this scene has no QuitPrompt");
    } else if (prompt->showing()) {
        prompt->Hide();
    } else {
        prompt->Show();
    }
}

// The promotion lives in its own folder: asked by name, as its singleton.
bool promotion_panel_showing() {
    FoundSingleton found = find_singleton({"CrossPromController", "instance"});
    if (!found.component) return false;
    std::optional<FieldValue> showing = get_field(*found.component, "panelShowing");
    const bool* on = showing ? std::get_if<bool>(&*showing) : nullptr;
    return on && *on;
}

}  // namespace

BackStep press_back(Runtime& rt) {
    // The panel lies over the menu's buttons: back closes it first.
    if (promotion_panel_showing()) {
        call_on_singleton("CrossPromController", "instance", "CloseByBack");
        return BackStep::ClosePromotion;
    }
    SceneManager& scenes = rt.scenes();
    // A second press while the first one's load waits would stack two.
    if (scenes.load_pending()) return BackStep::None;
    const BackStep step = back_step(scenes.active_index());
    if (step == BackStep::AskToQuit) toggle_quit_prompt(rt);
    if (step == BackStep::Quit) {
        rt.log().debug("back: quitting from the loading screen");
        rt.quit();
    }
    if (step != BackStep::ToLevelMenu && step != BackStep::ToStartMenu) return step;

    Scence_Loader* loader = find_active<Scence_Loader>(rt);
    rt.log().debug(step == BackStep::ToLevelMenu ? "back: to the level menu" : "back: to the start menu");
    if (!loader) {
        scenes.load(step == BackStep::ToLevelMenu ? Scence_Loader::kLevelMenu : Scence_Loader::kStartMenu);
    } else if (step == BackStep::ToLevelMenu) {
        loader->GO_To_Level_Manu();
    } else {
        loader->GO_To_Start_Manu();
    }
    return step;
}

}  // namespace wrapline
