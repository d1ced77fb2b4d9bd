#pragma once
// Small component types for runtime tests: they record their hooks by name.

#include <string>
#include <vector>

#include "engine/runtime.h"

namespace wrapline::testing {

// Hook calls of every Probe, in order, as "name.hook".
inline std::vector<std::string>& probe_calls() {
    static std::vector<std::string> calls;
    return calls;
}

class Probe : public Component {
public:
    static constexpr const char* kTypeName = "Probe";

    int count = 0;
    float speed = 1.5f;
    bool flag = false;
    std::string label;
    Vec3 offset;
    ObjectRef other;
    std::vector<ObjectRef> others;
    Sprite sprite;
    int secret = 0;
    static int class_counter;
    static ObjectRef class_ref;

    static void reflect(TypeBuilder<Probe>& t) {
        t.field("count", &Probe::count)
            .field("speed", &Probe::speed)
            .field("flag", &Probe::flag)
            .field("label", &Probe::label)
            .field("offset", &Probe::offset)
            .field("other", &Probe::other)
            .field("others", &Probe::others)
            .field("sprite", &Probe::sprite)
            .field("secret", &Probe::secret, Access::Private)
            .op("Ping", &Probe::Ping)
            .op("Add", &Probe::Add)
            .op("DestroySelf", &Probe::DestroySelf)
            .static_field("class_counter", &class_counter, 7)
            .static_field("class_ref", &class_ref);
    }

    void Ping() { record("Ping"); }
    void Add(int n) { count += n; }
    void DestroySelf() { object().world().destroy(object()); }

    void awake() override { record("awake"); }
    void start() override { record("start"); }
    void update() override { record("update"); }
    void late_update() override { record("late_update"); }
    void fixed_update() override { record("fixed_update"); }
    void on_destroy() override { record("on_destroy"); }
    void on_application_quit() override { record("quit"); }

    void record(const std::string& hook) const { probe_calls().push_back(object().name() + "." + hook); }
    using Component::invoke;
    using Component::is_invoking;
    using Component::cancel_invoke;
    using Component::start_routine;
};

inline int Probe::class_counter = 7;
inline ObjectRef Probe::class_ref;

// References another Probe by component type.
class Holder : public Component {
public:
    static constexpr const char* kTypeName = "Holder";
    Ref<Probe> probe;
    std::vector<Binding> onClick;
    static void reflect(TypeBuilder<Holder>& t) { t.field("probe", &Holder::probe).field("onClick", &Holder::onClick); }
};

inline RuntimeOptions test_options() {
    RuntimeOptions o;
    o.content_dir = WRAPLINE_SOURCE_DIR "/tests/support/content";
    o.register_types = [](TypeRegistry& types) {
        types.add<Probe>();
        types.add<Holder>();
    };
    probe_calls().clear();
    return o;
}

}  // namespace wrapline::testing
