#pragma once
// The plugin bridge without a JVM: a Java host that plays the stand-in
// plugin's part by its rules. The loading screen's getData is answered from
// the remote configuration (all 26 texts, plain JSON), read by `fetch_config`
// (beside the page over HTTP, or a file under Node); answer modes as the
// plugin's: "answer", "fail" (a failure through the callback), "hold" and
// "stuck" (no answer ever comes). Every outcome reaches the game through the
// main-thread queue, as a real host's does.

#include <functional>
#include <string>
#include <unordered_map>

#include "engine/core/main_thread_poster.h"
#include "engine/java/java_handle_slots.h"
#include "engine/java/java_host.h"

namespace wrapline {

// Reads the configuration's text; `done(body, error)` with an empty error when read.
using ConfigFetch = std::function<void(const std::string& source,
                                       std::function<void(std::string body, std::string error)> done)>;

class WebPluginHost : public JavaHost {
public:
    WebPluginHost(MainThreadPoster main_thread, ConfigFetch fetch_config, std::string config_source,
                  std::string answer_mode = "answer");

    JavaHandle static_field(const std::string& class_name, const std::string& field, JavaDone done) override;
    JavaHandle create(const std::string& class_name, JavaArgs args, JavaDone done) override;
    void call(JavaHandle target, const std::string& method, JavaArgs args, JavaDone done,
              JavaFailedNow failed_now) override;
    JavaHandle call_object(JavaHandle target, const std::string& method, JavaArgs args, JavaObjectDone done) override;
    void call_static(const std::string& class_name, const std::string& method, JavaArgs args, JavaDone done) override;
    JavaHandle implement(const std::string& interface_name, JavaProxyHandler handler, JavaDone done) override;
    void release(JavaHandle handle, JavaDone done) override;

    // The plugin's answer to its configuration's text: the 26 texts, or why not.
    static JavaProxyCall answer_for(const std::string& body, const std::string& error, const std::string& source);

private:
    enum class Kind { Activity, Plugin, Proxy };
    struct Object {
        Kind kind;
        JavaProxyHandler handler;
    };
    JavaHandle make(Kind kind, JavaProxyHandler handler = {});
    void finish(JavaDone done, JavaError error = {});
    void get_data(const std::string& package_name, JavaHandle callback);

    MainThreadPoster main_thread_;
    ConfigFetch fetch_config_;
    std::string config_source_;
    std::string answer_mode_;
    JavaHandleSlots slots_;
    std::unordered_map<uint64_t, Object> objects_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace wrapline
