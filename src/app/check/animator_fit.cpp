/*
 * Checks that animator controllers fit the scene objects that play them, adding a line to the
 * problem list for a mismatch. ControllerShelf parses a controller on first request and keeps it
 * by name, so scenes share one parse. AnimatorCheck walks a document twice: first to gather object
 * paths, then to test animators and level controllers against the loaded data. Where the shelf
 * returns null, the check that asked stops without adding a line of its own.
 */
#include "app/check/animator_fit.h"

#include <set>

#include "app/check/scene_specs.h"
#include "engine/assets/assets.h"
#include "engine/core/type_registry.h"

namespace wrapline {

const AnimatorControllerData* ControllerShelf::get(const std::string& name) {
    if (name.empty() || !assets_.has(FieldKind::Controller, name)) return nullptr;
    auto it = loaded_.find(name);
    if (it == loaded_.end()) {
        ControllerParse parsed = load_animator_controller(assets_.controller_path(name), types_);
        if (!parsed.controller) problems_.push_back(parsed.error);
        // Stored even when null: the entry marks a failed load, so the next request neither parses
        // the file again nor repeats its error.
        it = loaded_.emplace(name, std::move(parsed.controller)).first;
    }
    // The pointer stays valid for the shelf's life, since entries are not erased and the data has
    // its own allocation.
    return it->second.get();
}

namespace {

// The level controllers whose camera animation starts on this bool.
constexpr const char* kCameraBool = "Start_Camera_Anim";
constexpr const char* kCameraControllers[] = {"GameManager", "DRAG"};

// Gives an empty name when there is no Animator, no controller field or no string in it. The shelf
// answers an empty name with null, so callers need no test of their own.
std::string controller_name(const ObjectSpec& o) {
    const ComponentSpec* animator = component_of(o, "Animator");
    const ValueSpec* v = animator ? field_value(*animator, "controller") : nullptr;
    const std::string* name = v ? std::get_if<std::string>(&v->plain) : nullptr;
    return name ? *name : std::string();
}

class AnimatorCheck {
public:
    AnimatorCheck(ControllerShelf& shelf, std::vector<std::string>& problems) : shelf_(shelf), problems_(problems) {}

    void run(const SceneDoc& doc) {
        // This pass has to finish before the next one starts, because a track may target an object
        // that is visited later. Paths are kept per document, so equal paths in a scene and in a
        // prefab do not stand in for each other.
        for_each_object(doc, [&](const SceneDoc& in, const ObjectSpec& o) { paths_[&in].insert(o.path()); });
        for_each_object(doc, [&](const SceneDoc& in, const ObjectSpec& o) {
            if (carries(o, "Animator")) check_animator(in, o);
            for (const char* type : kCameraControllers)
                if (const ComponentSpec* c = component_of(o, type)) check_camera(in, o, *c, type);
        });
    }

private:
    void check_animator(const SceneDoc& doc, const ObjectSpec& o) {
        const std::string at = place(doc, o, "Animator", "controller");
        const AnimatorControllerData* data = shelf_.get(controller_name(o));
        if (!data) return;
        for (const AnimationClip& clip : data->clips) {
            const std::string in_clip = at + ": clip '" + clip.name + "'";
            for (const AnimationEvent& e : clip.events)
                if (!carries(o, e.component->name))
                    problems_.push_back(in_clip + " calls " + e.component->name + "." + e.operation->name +
                                        ", but the object has no " + e.component->name);
            for (const AnimationTrack& track : clip.tracks) {
                // Track targets are relative to the animator's object: on 'Canvas/Hand', target
                // 'Palm' becomes 'Canvas/Hand/Palm', and an empty target means 'Canvas/Hand'
                // itself.
                const std::string target = track.target.empty() ? o.path() : o.path() + "/" + track.target;
                if (!paths_[&doc].count(target)) {
                    problems_.push_back(in_clip + " animates '" + track.target + "', which is not below the object");
                    // With no object at the path, the component test below would report the same
                    // track a second time.
                    continue;
                }
                if (track.property == TrackProperty::Field && !has_component(doc, target, track.component->name))
                    problems_.push_back(in_clip + " drives " + track.component->name + "." + track.field->name +
                                        " of '" + target + "', which has no " + track.component->name);
            }
        }
    }

    // The controller is the one on the referenced camera object's Animator, not on the object that
    // carries the level controller.
    void check_camera(const SceneDoc& doc, const ObjectSpec& owner, const ComponentSpec& c, const char* type) {
        const ObjectSpec* camera = referenced_object(c, "Camara_Animator");
        if (!camera) return;
        const AnimatorControllerData* data = shelf_.get(controller_name(*camera));
        if (!data) return;  // reported with the controller
        for (const ControllerParameter& p : data->parameters)
            if (p.name == kCameraBool) return;
        problems_.push_back(place(doc, owner, type, "Camara_Animator") + ": controller '" + controller_name(*camera) +
                            "' has no bool '" + kCameraBool + "', so the camera animation never starts");
    }

    bool has_component(const SceneDoc& doc, const std::string& path, const std::string& type) const {
        bool found = false;
        for_each_object(doc, [&](const SceneDoc& in, const ObjectSpec& o) {
            if (&in == &doc && o.path() == path && carries(o, type)) found = true;
        });
        return found;
    }

    ControllerShelf& shelf_;
    std::vector<std::string>& problems_;
    std::map<const SceneDoc*, std::set<std::string>> paths_;
};

}  // namespace

void check_animators(const SceneDoc& doc, ControllerShelf& shelf, std::vector<std::string>& problems) {
    // The path table belongs to one document's run; only the shelf and the problem list carry over
    // to the next.
    AnimatorCheck(shelf, problems).run(doc);
}

}  // namespace wrapline
