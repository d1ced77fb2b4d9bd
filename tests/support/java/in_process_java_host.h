#pragma once
// A Java host over an in-process Java side: the same operations and threads
// as the JVM's host (a bridge thread for the calls, the Java side's own
// thread for answers), with no JVM.

#include <functional>
#include <memory>

#include "support/java/in_process_java.h"
#include "engine/java/threaded_java_host.h"

namespace wrapline {

// `java` outlives the host.
std::unique_ptr<ThreadedJavaHost> make_in_process_java_host(InProcessJava& java, MainThreadPoster main_thread,
                                                            std::function<void()> before_start = {});

}  // namespace wrapline
