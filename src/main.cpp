#include <unistd.h>

#include <cstdio>

#include "app/cli.h"
#include "engine/java/threaded_java_host.h"

int main(int argc, char** argv) {
    const int status = wrapline::run_command_line(argc, argv);
    // A bridge thread left in a plugin call may still run inside the JVM:
    // end here rather than run exit handlers and destructors beside it.
    if (wrapline::ThreadedJavaHost::left_a_thread_behind()) {
        std::fflush(nullptr);
        ::_exit(status);
    }
    return status;
}
