#pragma once
// A runtime with physics installed, stepped one physics step per frame, and
// a transcript of the contact and trigger hooks its objects' components get:
// ". | A.enter(B) B.enter(A) | A.stay(B) B.stay(A)+ | .+" — one group per
// step, "." for a step without hooks, "+" after a group repeated in a row.

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_registration.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/runtime.h"
#include "support/physics_transcript.h"
#include "support/test_components.h"

namespace wrapline::testing {

// Writes every contact and trigger hook of its object as "Name.hook(Other)";
// trigger hooks add the collider they were given: "(Other:BoxCollider)".
class Contacts : public Component {
public:
    static constexpr const char* kTypeName = "Contacts";
    std::vector<std::string>* out = nullptr;

    void on_collision_enter(const Collision& c) override { note("enter", c.other); }
    void on_collision_stay(const Collision& c) override { note("stay", c.other); }
    void on_collision_exit(const Collision& c) override { note("exit", c.other); }
    void on_trigger_enter(const TriggerContact& t) override { note("trigger_enter", t.other, &t.collider); }
    void on_trigger_exit(const TriggerContact& t) override { note("trigger_exit", t.other, &t.collider); }
    void on_collision_enter_2d(const Collision2D& c) override { note("enter_2d", c.other); }

private:
    void note(const char* hook, ObjectRef other, const ComponentId* collider = nullptr) {
        if (!out) return;
        std::string text = object().name() + "." + hook + "(" + (other ? other->name() : "?");
        if (collider) {
            Component* c = object().world().component(*collider);
            text += std::string(":") + (c ? c->type().name : "none");
        }
        out->push_back(text + ")");
    }
};

// Destroys the other object when a contact begins.
class DestroyOther : public Component {
public:
    static constexpr const char* kTypeName = "DestroyOther";
    void on_collision_enter(const Collision& c) override {
        if (c.other) object().world().destroy(*c.other);
    }
};

inline RuntimeOptions physics_options() {
    RuntimeOptions o = test_options();
    o.fps = 50;  // one physics step per frame
    auto base = o.register_types;
    o.register_types = [base](TypeRegistry& t) {
        base(t);
        register_physics_types(t);
        t.add<Contacts>();
        t.add<DestroyOther>();
    };
    return o;
}

struct PhysicsScene {
    Runtime rt;
    PhysicsSystem& physics;
    std::vector<std::string> calls;  // this step's hooks
    Transcript groups;

    explicit PhysicsScene(RuntimeOptions options = physics_options()) : rt(std::move(options)), physics(install(rt)) {}

    static PhysicsSystem& install(Runtime& rt) {
        install_physics(rt);
        return *rt.subsystem<PhysicsSystem>();
    }

    World& world() { return rt.world(); }

    // An object whose contact hooks go to the transcript.
    GameObject& make(const std::string& name, Vec3 at, GameObject* parent = nullptr) {
        GameObject& o = rt.world().create_object(name, parent);
        o.set_position(at);
        o.add_component<Contacts>().out = &calls;
        return o;
    }
    static BoxCollider& box(GameObject& o, Vec3 size = {1, 1, 1}, bool trigger = false) {
        BoxCollider& c = o.add_component<BoxCollider>();
        c.size = size;
        c.trigger = trigger;
        return c;
    }
    static SphereCollider& sphere(GameObject& o, float radius = 0.5f, bool trigger = false) {
        SphereCollider& c = o.add_component<SphereCollider>();
        c.radius = radius;
        c.trigger = trigger;
        return c;
    }
    static RigidBody& body(GameObject& o, bool kinematic = false, FreezeFlags freeze = 0) {
        RigidBody& rb = o.add_component<RigidBody>();
        rb.kinematic = kinematic;
        rb.set_constraints(freeze);
        return rb;
    }

    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            calls.clear();
            rt.frame();
            std::string group;
            for (const std::string& c : calls) group += (group.empty() ? "" : " ") + c;
            groups.record(group.empty() ? "." : group);
        }
    }

    std::string transcript() const { return groups.marked(); }
};

}  // namespace wrapline::testing
