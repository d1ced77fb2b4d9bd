#pragma once
// A level-play runtime for the prop tests: the game's types, the levels
// test content (its rope level at build index 0), physics, one physics step
// per frame, and helpers to make tagged objects and count log lines.

#include <string>

#include "engine/core/world.h"
#include "engine/physics/physics_registration.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/runtime.h"
#include "game/game_types.h"
#include "game/levels/game_manager.h"

namespace wrapline::testing {

inline RuntimeOptions props_options() {
    RuntimeOptions o;
    o.content_dir = WRAPLINE_SOURCE_DIR "/tests/game/levels/content";
    o.register_types = register_game_types;
    o.fps = 50;
    return o;
}

struct PropsWorld {
    Runtime rt{props_options()};

    PropsWorld() {
        if (!rt.subsystem<PhysicsSystem>()) install_physics(rt);
    }

    World& world() { return rt.world(); }

    GameObject& make(const std::string& name, const std::string& tag = "Untagged", Vec3 at = {}) {
        GameObject& o = rt.world().create_object(name);
        o.set_tag(tag);
        o.set_position(at);
        return o;
    }
    template <class T>
    T& add(GameObject& o) {
        return o.add_component<T>();
    }
    // A body that takes part in contacts wherever code puts it.
    GameObject& solid(const std::string& name, const std::string& tag, Vec3 at, float radius, bool frozen_body) {
        GameObject& o = make(name, tag, at);
        if (frozen_body) add<RigidBody>(o).set_constraints(kFreezeAll);
        add<SphereCollider>(o).radius = radius;
        return o;
    }
    GameObject& obj(const std::string& path) {
        GameObject* o = rt.world().find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    // Opens the test rope level (GameManager on "Hand", rope on "Rope").
    GameManager& open_rope_level() {
        rt.scenes().load_build_list(rt.options().content_dir);
        rt.scenes().load(0);
        rt.scenes().perform_pending_load();
        rt.frame();
        return *obj("Hand").get_component<GameManager>();
    }
    int log_count(const std::string& text) const {
        int n = 0;
        for (auto& l : const_cast<Runtime&>(rt).log().lines())
            if (l.text.find(text) != std::string::npos) ++n;
        return n;
    }
    int objects_named(const std::string& name) {
        int n = 0;
        for (GameObject* o : rt.world().all_objects())
            if (o->name() == name && !o->is_destroy_pending()) ++n;
        return n;
    }
};

}  // namespace wrapline::testing
