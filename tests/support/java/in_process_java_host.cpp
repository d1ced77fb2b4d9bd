/*
 * Carries out Java-host calls on plain C++ objects, through a table from handle index to shared
 * object. Handles among the arguments are looked up there, the work goes to `InProcessJava` or to
 * the object itself, and an object it yields lands in the slot numbered `into`. Errors come back
 * as text, and no value means success. The factory at the end hands this backend to a
 * `ThreadedJavaHost`.
 */
#include "support/java/in_process_java_host.h"

#include <type_traits>

namespace wrapline {

namespace {

class InProcessBackend : public JavaBackend {
public:
    explicit InProcessBackend(InProcessJava& java) : java_(java) {}

    JavaError start() override { return std::nullopt; }
    // Drops only this table's references; an object shared elsewhere lives on.
    void stop() override { objects_.clear(); }

    JavaError static_field(uint32_t into, const std::string& class_name, const std::string& field) override {
        return java_.read_static_field(class_name, field, slot(into));
    }
    JavaError create(uint32_t into, const std::string& class_name, const JavaArgs& args) override {
        return java_.create(class_name, convert(args), slot(into));
    }
    JavaError call(uint32_t target, const std::string& method, const JavaArgs& args) override {
        const InProcessRef& object = slot(target);
        if (!object) return "call of " + method + " on null";
        return object->call(method, convert(args));
    }
    JavaError call_object(uint32_t into, uint32_t target, const std::string& method, const JavaArgs& args) override {
        InProcessRef result;
        const InProcessRef object = slot(target);  // a copy: filling `into` may move the slots
        if (!object) return "call of " + method + " on null";
        JavaError error = object->call_returning(method, convert(args), result);
        // The slot is looked up only after the call has returned, and a failed call empties it, so
        // an older object cannot pass for the result.
        slot(into) = error ? InProcessRef() : std::move(result);
        return error;
    }
    // An index past the end counts as null, so asking never grows the table.
    bool holds_null(uint32_t index) const override { return index >= objects_.size() || !objects_[index]; }
    JavaError call_static(const std::string& class_name, const std::string& method, const JavaArgs& args) override {
        return java_.call_static(class_name, method, convert(args));
    }
    JavaError implement(uint32_t into, const std::string& interface_name, uint64_t peer) override {
        return java_.implement(interface_name, peer, slot(into));
    }
    void release(uint32_t index) override {
        if (index < objects_.size()) objects_[index].reset();
    }

private:
    InProcessRef& slot(uint32_t index) {
        // Index 5 in a table of 3 grows it to 6, with slots 3 to 5 null. Growth may move every
        // slot, so a returned reference lasts only until then.
        if (index >= objects_.size()) objects_.resize(index + 1);
        return objects_[index];
    }
    InProcessArgs convert(const JavaArgs& args) {
        InProcessArgs out;
        for (const JavaArg& arg : args) {
            std::visit(
                [&](const auto& value) {
                    // A null handle becomes an empty reference without its index being used.
                    if constexpr (std::is_same_v<std::decay_t<decltype(value)>, JavaHandle>)
                        out.emplace_back(value.is_null() ? InProcessRef() : slot(value.index));
                    else
                        out.emplace_back(value);
                },
                arg);
        }
        return out;
    }

    InProcessJava& java_;
    std::vector<InProcessRef> objects_;  // by handle index; bridge thread only
};

}  // namespace

std::unique_ptr<ThreadedJavaHost> make_in_process_java_host(InProcessJava& java, MainThreadPoster main_thread,
                                                            std::function<void()> before_start) {
    return std::make_unique<ThreadedJavaHost>(std::make_unique<InProcessBackend>(java), java.proxies(),
                                              std::move(main_thread), std::move(before_start));
}

}  // namespace wrapline
