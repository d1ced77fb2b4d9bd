#pragma once
// The in-process Java side with the stand-ins of the Java side's classes, as
// a world that makes hosts over it (see java_host_fixture.h).

#include <functional>
#include <memory>

#include "support/java/in_process_java_host.h"
#include "support/in_process_java_stand_ins.h"

namespace wrapline::testing {

struct InProcessWorld {
    InProcessWorld() { stand_ins.define(java); }
    std::unique_ptr<ThreadedJavaHost> make_host(MainThreadPoster main, std::function<void()> before_start) {
        return make_in_process_java_host(java, std::move(main), std::move(before_start));
    }
    InProcessStandIns stand_ins;  // before the Java side, whose thread runs their answers
    InProcessJava java;
};

}  // namespace wrapline::testing
