/*
 * Keeps class definitions under one mutex and a queue of work under another, with a single thread
 * that drains the queue in order. A host's request copies the class out, picks an overload by its
 * arguments and runs the body on the calling thread with neither lock held. Success is an empty
 * JavaError, failure a text saying what was not found or allowed. Calls to a proxy go the other
 * way, through the registry under the proxy's peer number.
 */
#include "support/java/in_process_java.h"

namespace wrapline {

namespace {

// A proxy: every method call is copied into C++ values and goes to the
// registry, which drops it once the proxy's host has ended.
class InProcessProxy : public InProcessObject {
public:
    InProcessProxy(std::string interface_name, JavaProxyRegistry& proxies, uint64_t peer)
        : InProcessObject(std::move(interface_name)), proxies_(proxies), peer_(peer) {}

    std::string text() const override { return "native proxy for " + class_name(); }

    // Interface methods answer nothing the game reads: null.
    JavaError call_returning(const std::string& method, const InProcessArgs& args, InProcessRef&) override {
        JavaProxyCall call{method, {}};
        for (const InProcessArg& arg : args) call.args.push_back(copy(arg));
        proxies_.invoke(peer_, call);
        return std::nullopt;
    }

private:
    static JavaValue copy(const InProcessArg& arg) {
        if (auto* ref = std::get_if<InProcessRef>(&arg)) {
            // A Java null becomes the empty value; any other object is reduced to its text and
            // class name, so the receiver keeps no reference to it.
            if (!*ref) return std::monostate{};
            return JavaObjectText{(*ref)->text(), (*ref)->class_name()};
        }
        if (auto* text = std::get_if<std::string>(&arg)) return *text;
        if (auto* flag = std::get_if<bool>(&arg)) return *flag;
        if (auto* integer = std::get_if<int64_t>(&arg)) return *integer;
        // Takes what is left to be a text list. An argument of another kind would make std::get
        // throw, so a new kind needs its own branch above.
        return JavaTextList{std::get<std::vector<std::string>>(arg), "java.util.ArrayList"};
    }

    JavaProxyRegistry& proxies_;
    const uint64_t peer_;
};

}  // namespace

InProcessJava::InProcessJava() : thread_([this] { run(); }) {}

InProcessJava::~InProcessJava() {
    {
        std::lock_guard lock(work_mutex_);
        // Set under the lock so the thread cannot miss it between its check and its sleep. Waiting
        // work is dropped unrun, while an item already running finishes before join() returns.
        ending_ = true;
        work_.clear();
    }
    wake_.notify_all();
    thread_.join();
}

void InProcessJava::define_interface(const std::string& name) {
    std::lock_guard lock(classes_mutex_);
    classes_[name].is_interface = true;
}

void InProcessJava::define_constructor(const std::string& class_name, std::vector<InProcessKind> params,
                                       InProcessConstructor body) {
    std::lock_guard lock(classes_mutex_);
    // Constructors are stored under an empty method name, the name create() searches for.
    classes_[class_name].constructors.push_back({"", std::move(params), std::move(body)});
}

void InProcessJava::define_static_method(const std::string& class_name, const std::string& method,
                                         std::vector<InProcessKind> params, InProcessMethod body) {
    std::lock_guard lock(classes_mutex_);
    classes_[class_name].static_methods.push_back({method, std::move(params), std::move(body)});
}

void InProcessJava::define_static_field(const std::string& class_name, const std::string& field, InProcessRef value) {
    std::lock_guard lock(classes_mutex_);
    // Defining a field again replaces its value, whereas methods and constructors defined again
    // are added as further overloads.
    classes_[class_name].static_fields[field] = std::move(value);
}

JavaError InProcessJava::find_class(const std::string& name, Class& out) const {
    std::lock_guard lock(classes_mutex_);
    auto it = classes_.find(name);
    if (it == classes_.end()) return "no class " + name;
    out = it->second;
    return std::nullopt;
}

JavaError InProcessJava::read_static_field(const std::string& class_name, const std::string& field,
                                           InProcessRef& out) const {
    Class c;
    if (JavaError error = find_class(class_name, c)) return error;
    auto it = c.static_fields.find(field);
    if (it == c.static_fields.end()) return "no field " + field + " in " + class_name;
    out = it->second;
    return std::nullopt;
}

JavaError InProcessJava::create(const std::string& class_name, const InProcessArgs& args, InProcessRef& out) const {
    Class c;
    if (JavaError error = find_class(class_name, c)) return error;
    // The mirror of the check in implement(): interfaces can only be implemented, other classes
    // only created.
    if (c.is_interface) return "cannot create " + class_name + ": it is an interface";
    auto found = find_overload(c.constructors, "", args, class_name);
    if (auto* why = std::get_if<std::string>(&found)) return *why;
    return run_body("new " + class_name, [&] { out = std::get<0>(found)->body(args); });
}

JavaError InProcessJava::call_static(const std::string& class_name, const std::string& method,
                                     const InProcessArgs& args) const {
    Class c;
    if (JavaError error = find_class(class_name, c)) return error;
    auto found = find_overload(c.static_methods, method, args, class_name);
    if (auto* why = std::get_if<std::string>(&found)) return *why;
    // What the body does is all that counts; call_static has no way to hand a result back.
    return run_body(method, [&] { std::get<0>(found)->body(args); });
}

JavaError InProcessJava::implement(const std::string& interface_name, uint64_t peer, InProcessRef& out) {
    Class c;
    if (JavaError error = find_class(interface_name, c)) return error;
    if (!c.is_interface) return interface_name + " is not an interface";
    out = std::make_shared<InProcessProxy>(interface_name, proxies_, peer);
    return std::nullopt;
}

void InProcessJava::run_on_java_thread(std::function<void()> work) {
    {
        std::lock_guard lock(work_mutex_);
        // Work that comes after the end has begun is dropped silently, so the queue the destructor
        // emptied stays empty.
        if (ending_) return;
        work_.push_back(std::move(work));
    }
    wake_.notify_one();
}

void InProcessJava::run() {
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock lock(work_mutex_);
            // The condition is tested before sleeping and after each wake-up, so work queued
            // before the thread got here is not missed and a spurious wake-up does no harm.
            wake_.wait(lock, [&] { return ending_ || !work_.empty(); });
            if (ending_) return;
            // Taken off the queue before it runs, and run after the lock is gone, so the work may
            // call run_on_java_thread itself; what it adds goes to the back of the queue.
            work = std::move(work_.front());
            work_.pop_front();
        }
        // Nothing is caught here: an exception from the work would leave the thread's function and
        // end the process through std::terminate.
        work();
    }
}

}  // namespace wrapline
