#pragma once
// The whole-build check behind `wrapline check`: every scene parses as the
// loader reads it (a missing asset counts as a problem here), its animators
// fit their controllers, each level has what its outcome controller needs,
// and level buttons open levels of the build. With the whole content: the
// sprite atlas image is there and holds every sprite's rectangle, and every
// animator controller loads.

#include <string>
#include <vector>

namespace wrapline {

class Assets;
class TypeRegistry;

struct SceneToCheck {
    std::string file;
    int build_index = -1;  // -1: not in the build list
};

struct BuildCheckRequest {
    std::vector<SceneToCheck> scenes;
    int build_scene_count = -1;  // scenes in the build list; -1: no list (level buttons go unchecked)
    bool whole_content = false;  // also the content files no one scene stands for
};

struct BuildCheck {
    std::vector<std::string> problems;  // one line each, naming the file and the object
    int files_with_problems = 0;
};

BuildCheck check_build(const TypeRegistry& types, const Assets& assets, const BuildCheckRequest& request);

}  // namespace wrapline
