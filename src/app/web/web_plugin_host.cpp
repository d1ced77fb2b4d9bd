/*
 * Answers the game's Java calls in C++, with a table of objects in place of a JVM. implement
 * stores a callback under a handle; getData looks it up, fetches the configuration and passes the
 * callback what answer_for makes of it. slots_ holds the state of each handle and objects_ what
 * stands behind it, both reached by the same handle. A caller's done goes through the main-thread
 * queue, while a proxy's handler is called directly. call_static can change the source and the
 * answer mode, which get_data reads when it is called.
 */
#include "app/web/web_plugin_host.h"

#include "app/scenario/remote_config_file.h"

namespace wrapline {

namespace {

constexpr const char* kPluginClass = "com.myplugin.VpnPluginHelper";

JavaProxyCall failure(const std::string& message) {
    return {"failure", {JavaObjectText{"java.io.IOException: " + message, "java.io.IOException"}}};
}

}  // namespace

WebPluginHost::WebPluginHost(MainThreadPoster main_thread, ConfigFetch fetch_config, std::string config_source,
                             std::string answer_mode)
    : main_thread_(std::move(main_thread)),
      fetch_config_(std::move(fetch_config)),
      config_source_(std::move(config_source)),
      answer_mode_(std::move(answer_mode)) {}

// The first check that fails gives the reason: the fetch, then the parse, then the plugin's own
// rules. An error "timeout" for source "a.json" becomes "java.io.IOException: cannot fetch remote
// configuration a.json: timeout".
JavaProxyCall WebPluginHost::answer_for(const std::string& body, const std::string& error, const std::string& source) {
    if (!error.empty()) return failure("cannot fetch remote configuration " + source + ": " + error);
    RemoteConfigFile config = parse_remote_config(body, source);
    if (!config.ok()) return failure(config.error);
    if (std::string problem = plugin_config_problem(config, source); !problem.empty()) return failure(problem);
    JavaTextList list{{config.slots.begin(), config.slots.end()}, "java.util.ArrayList"};
    return {"success", {std::move(list)}};
}

JavaHandle WebPluginHost::make(Kind kind, JavaProxyHandler handler) {
    JavaHandle h = slots_.reserve();
    // Nothing is left to wait for, so the handle counts as made before the caller gets it.
    slots_.mark_made(h);
    objects_[pack(h)] = Object{kind, std::move(handler)};
    return h;
}

void WebPluginHost::finish(JavaDone done, JavaError error) {
    if (done) main_thread_.post([done = std::move(done), error = std::move(error)] { done(error); });
}

JavaHandle WebPluginHost::static_field(const std::string&, const std::string&, JavaDone done) {
    finish(std::move(done));
    return make(Kind::Activity);
}

JavaHandle WebPluginHost::create(const std::string& class_name, JavaArgs, JavaDone done) {
    if (class_name != kPluginClass) {
        // The caller gets a handle even for an unknown class. It has a slot marked failed with the
        // reason, but no entry in objects_.
        JavaHandle h = slots_.reserve();
        const std::string why = "java.lang.ClassNotFoundException: " + class_name;
        slots_.mark_failed(h, why);
        finish(std::move(done), why);
        return h;
    }
    finish(std::move(done));
    return make(Kind::Plugin);
}

void WebPluginHost::call(JavaHandle target, const std::string& method, JavaArgs args, JavaDone done,
                         JavaFailedNow failed_now) {
    // failed_now hears of the failure within this call, done later through the queue, both with
    // the same text.
    if (JavaError error = slots_.check(target); error || target.is_null()) {
        const std::string why = error ? *error : method + " on null";
        if (failed_now) failed_now(why);
        return finish(std::move(done), why);
    }
    // A getData whose arguments have other types starts no fetch, yet its done still reports no
    // error.
    if (method == "getData" && args.size() == 2) {
        const std::string* package_name = std::get_if<std::string>(&args[0]);
        const JavaHandle* callback = std::get_if<JavaHandle>(&args[1]);
        if (package_name && callback) get_data(*package_name, *callback);
    }
    // The VPN operations have no effect here: the game never waits on them.
    finish(std::move(done));
}

void WebPluginHost::get_data(const std::string& package_name, JavaHandle callback) {
    auto it = objects_.find(pack(callback));
    // Only a handle from implement that has not been released can take the answer.
    if (it == objects_.end() || it->second.kind != Kind::Proxy) return;
    // A copy, because the answer may come after the callback is released and its entry erased.
    JavaProxyHandler handler = it->second.handler;
    if (answer_mode_ == "hold" || answer_mode_ == "stuck") return;  // never answers
    if (answer_mode_ == "fail") {
        handler(failure("remote configuration refused for " + package_name));
        return;
    }
    // The fetch keeps its own copy, so a later setConfigSource does not change the name in this
    // fetch's error text.
    const std::string source = config_source_;
    // The proxy hands its answer over through the loading screen's ticket,
    // as from a plugin thread: the frame that waits for it has it then.
    fetch_config_(source, [handler, source, alive = std::weak_ptr<bool>(alive_)](std::string body, std::string error) {
        // The weak pointer expires with the host, so an answer that comes after that is dropped.
        if (alive.lock()) handler(answer_for(body, error, source));
    });
}

JavaHandle WebPluginHost::call_object(JavaHandle, const std::string& method, JavaArgs, JavaObjectDone done) {
    if (done) main_thread_.post([done = std::move(done), method] { done(method + ": no such method", JavaHandle{}); });
    return {};
}

void WebPluginHost::call_static(const std::string& class_name, const std::string& method, JavaArgs args,
                                JavaDone done) {
    // Null unless there is exactly one argument and it is a string; such a call changes nothing
    // but still finishes without error.
    const std::string* text = args.size() == 1 ? std::get_if<std::string>(&args[0]) : nullptr;
    if (class_name == kPluginClass && text && method == "setConfigSource") config_source_ = *text;
    else if (class_name == kPluginClass && text && method == "setAnswerMode") answer_mode_ = *text;
    finish(std::move(done));
}

JavaHandle WebPluginHost::implement(const std::string&, JavaProxyHandler handler, JavaDone done) {
    finish(std::move(done));
    return make(Kind::Proxy, std::move(handler));
}

void WebPluginHost::release(JavaHandle handle, JavaDone done) {
    objects_.erase(pack(handle));
    // A failed handle has a slot but no object, so the erase above finds nothing and the slot is
    // still freed.
    if (!handle.is_null()) slots_.free(handle);
    finish(std::move(done));
}

}  // namespace wrapline
