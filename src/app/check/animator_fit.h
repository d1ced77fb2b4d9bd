#pragma once
// Animator controllers as the objects that play them meet them: each one
// loads, each event's component is on the animator's object, each track's
// target is below it (with the component a field track drives), and the
// camera animator of a level controller has the bool that starts it.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/animator_controller.h"
#include "engine/scene/scene_loader.h"

namespace wrapline {

class Assets;
class TypeRegistry;

// Loads each controller once for all the scenes of a check; one that does
// not load is reported once, the first time it is asked for.
class ControllerShelf {
public:
    ControllerShelf(const TypeRegistry& types, const Assets& assets, std::vector<std::string>& problems)
        : types_(types), assets_(assets), problems_(problems) {}
    // Null when it does not load, or when content/ has no such controller
    // (the scene check reports that).
    const AnimatorControllerData* get(const std::string& name);

private:
    const TypeRegistry& types_;
    const Assets& assets_;
    std::vector<std::string>& problems_;
    std::map<std::string, std::unique_ptr<AnimatorControllerData>> loaded_;
};

void check_animators(const SceneDoc& doc, ControllerShelf& shelf, std::vector<std::string>& problems);

}  // namespace wrapline
