#pragma once
// A Java side made of C++ objects, for tests that start no JVM: classes
// defined under Java names (constructors, static methods and fields,
// interfaces), the proxies that implement those interfaces, and a Java thread
// of its own on which stand-ins answer. Like a JVM it outlives the hosts that
// use it, and a stand-in may call a proxy after the proxy's host has ended.

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "support/java/in_process_object.h"
#include "engine/java/java_proxy_registry.h"

namespace wrapline {

class InProcessJava {
public:
    InProcessJava();
    ~InProcessJava();
    InProcessJava(const InProcessJava&) = delete;
    InProcessJava& operator=(const InProcessJava&) = delete;

    void define_interface(const std::string& name);
    void define_constructor(const std::string& class_name, std::vector<InProcessKind> params, InProcessConstructor body);
    void define_static_method(const std::string& class_name, const std::string& method,
                              std::vector<InProcessKind> params, InProcessMethod body);
    void define_static_field(const std::string& class_name, const std::string& field, InProcessRef value);

    // What a host's back end does, on its bridge thread.
    JavaError read_static_field(const std::string& class_name, const std::string& field, InProcessRef& out) const;
    JavaError create(const std::string& class_name, const InProcessArgs& args, InProcessRef& out) const;
    JavaError call_static(const std::string& class_name, const std::string& method, const InProcessArgs& args) const;
    JavaError implement(const std::string& interface_name, uint64_t peer, InProcessRef& out);

    JavaProxyRegistry& proxies() { return proxies_; }

    // Runs `work` on the Java side's own thread, after what was handed over before.
    void run_on_java_thread(std::function<void()> work);
    bool on_java_thread() const { return std::this_thread::get_id() == thread_.get_id(); }

private:
    struct Class {
        bool is_interface = false;
        std::vector<InProcessOverload<InProcessConstructor>> constructors;
        std::vector<InProcessOverload<InProcessMethod>> static_methods;
        std::map<std::string, InProcessRef> static_fields;
    };
    // Copies of what a call needs, so no lock is held while a stand-in runs.
    JavaError find_class(const std::string& name, Class& out) const;
    void run();

    JavaProxyRegistry proxies_;
    mutable std::mutex classes_mutex_;
    std::map<std::string, Class> classes_;

    std::mutex work_mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> work_;
    bool ending_ = false;
    std::thread thread_;  // last: starts once everything above is ready
};

}  // namespace wrapline
