#pragma once
// The Java host a runtime has until the app hands in a real one: every call
// fails with "no Java host", through the main-thread queue like a real host's.

#include "engine/core/main_thread_poster.h"
#include "engine/java/java_host.h"

namespace wrapline {

class UnavailableJavaHost : public JavaHost {
public:
    explicit UnavailableJavaHost(MainThreadPoster main_thread) : main_thread_(std::move(main_thread)) {}

    JavaHandle static_field(const std::string&, const std::string&, JavaDone done) override;
    JavaHandle create(const std::string&, JavaArgs, JavaDone done) override;
    void call(JavaHandle, const std::string&, JavaArgs, JavaDone done, JavaFailedNow failed_now) override;
    JavaHandle call_object(JavaHandle, const std::string&, JavaArgs, JavaObjectDone done) override;
    void call_static(const std::string&, const std::string&, JavaArgs, JavaDone done) override;
    JavaHandle implement(const std::string&, JavaProxyHandler, JavaDone done) override;
    void release(JavaHandle, JavaDone done) override;

private:
    void fail(JavaDone done);
    MainThreadPoster main_thread_;
};

}  // namespace wrapline
