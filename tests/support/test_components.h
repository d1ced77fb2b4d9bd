/*
 * Supplies components whose hooks and operations leave text behind, so a test can compare what the
 * runtime called with an expected list. Probe writes to one list shared by the process, while Hub
 * keeps its calls in the instance, where they are lost with the component. The reflect functions
 * publish fields and operations under string names, and the statics behind them outlive a single
 * runtime. test_options registers the three types and empties the shared list, so options are made
 * before the runtime whose hooks a test wants to see.
 */
#pragma once
// Small component types for runtime tests: they record their hooks and calls by name.

#include <string>
#include <vector>

#include "engine/runtime.h"

namespace wrapline::testing {

// Hook calls of every Probe, in order, as "name.hook".
inline std::vector<std::string>& probe_calls() {
    // Built on first use and kept until the process ends, so entries from an earlier runtime stay
    // until something clears them.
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
    // Leaves no entry in probe_calls(), unlike Ping; the effect shows in count alone.
    void Add(int n) { count += n; }
    void DestroySelf() { object().world().destroy(object()); }

    void awake() override { record("awake"); }
    void start() override { record("start"); }
    void update() override { record("update"); }
    void late_update() override { record("late_update"); }
    void fixed_update() override { record("fixed_update"); }
    void on_destroy() override { record("on_destroy"); }
    void on_application_quit() override { record("quit"); }

    // The name is read at the time of the call, so an object renamed halfway appears under both
    // names in the list.
    void record(const std::string& hook) const { probe_calls().push_back(object().name() + "." + hook); }
    using Component::invoke;
    using Component::is_invoking;
    using Component::cancel_invoke;
    using Component::start_routine;
};

// The same 7 is passed to static_field in reflect; change both together. Hub's level and motto are
// paired with their reflect values in the same way.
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

// A manager other code reaches by name: through its singleton fields, and
// through operations overloaded by argument count. Calls are kept as
// "Op()", "Op(true)", "Names(a,b)", "Pick(Kid)".
class Hub : public Component {
public:
    static constexpr const char* kTypeName = "Hub";

    std::string label;
    bool shown = false;
    int count = 0;
    float rate = 0;
    Ref<Probe> probe;
    std::vector<std::string> calls;
    static Ref<Hub> instance;
    static Ref<Hub> Instash;
    static int level;
    static std::string motto;

    // Op is registered twice under one name; the explicit bool on the second line selects the
    // overload that takes an argument.
    static void reflect(TypeBuilder<Hub>& t) {
        t.field("label", &Hub::label)
            .field("shown", &Hub::shown)
            .field("count", &Hub::count, Access::Private)
            .field("rate", &Hub::rate)
            .field("probe", &Hub::probe)
            .op("Op", &Hub::Op)
            .op<bool>("Op", &Hub::Op)
            .op("Names", &Hub::Names)
            .op("Pick", &Hub::Pick)
            .static_field("instance", &instance)
            .static_field("Instash", &Instash)
            .static_field("level", &level, 1)
            .static_field("motto", &motto, std::string("hello"));
    }

    void Op() { calls.push_back("Op()"); }
    void Op(bool on) { calls.push_back(on ? "Op(true)" : "Op(false)"); }
    void Names(const std::vector<std::string>& names) {
        std::string joined;
        // The comma goes in only once joined has text: {"a", "b"} gives "a,b", and an empty list
        // ends up as "Names()".
        for (auto& n : names) joined += (joined.empty() ? "" : ",") + n;
        calls.push_back("Names(" + joined + ")");
    }
    // Writes the object's path rather than its bare name; an empty reference is kept as
    // "Pick(null)".
    void Pick(Ref<Probe> p) { calls.push_back("Pick(" + (p ? p->object().path() : std::string("null")) + ")"); }
    using Component::invoke;
};

inline Ref<Hub> Hub::instance;
inline Ref<Hub> Hub::Instash;
inline int Hub::level = 1;
inline std::string Hub::motto = "hello";

inline RuntimeOptions test_options() {
    RuntimeOptions o;
    o.content_dir = WRAPLINE_SOURCE_DIR "/tests/support/content";
    o.register_types = [](TypeRegistry& types) {
        types.add<Probe>();
        types.add<Holder>();
        types.add<Hub>();
    };
    // The list is cleared when options are made, not when a runtime starts. Calling this again in
    // the middle of a test drops what was recorded up to then.
    probe_calls().clear();
    return o;
}

}  // namespace wrapline::testing
