#pragma once
// Weak references a component keeps across frames: to a scene object, or to a
// component of a given type. A destroyed target reads as absent (null) from the
// moment destroy() is called, not only once it is freed at the end of the frame
// ("Absent objects" in docs/architecture.md).

#include "engine/core/handle.h"

namespace wrapline {

class GameObject;
class Component;

// Look-ups in the current runtime's world; null when the id is stale or its
// target destroyed.
GameObject* resolve_object(ObjectId id);
Component* resolve_component(ComponentId id);

class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(ObjectId id) : id_(id) {}
    ObjectRef(const GameObject* object);

    GameObject* get() const { return id_.is_null() ? nullptr : resolve_object(id_); }
    GameObject* operator->() const { return get(); }
    GameObject& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    ObjectId id() const { return id_; }
    friend bool operator==(const ObjectRef&, const ObjectRef&) = default;

private:
    ObjectId id_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    explicit Ref(ComponentId id) : id_(id) {}
    Ref(const T* component);

    T* get() const { return id_.is_null() ? nullptr : static_cast<T*>(resolve_component(id_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    ComponentId id() const { return id_; }
    friend bool operator==(const Ref&, const Ref&) = default;

private:
    ComponentId id_;
};

}  // namespace wrapline
