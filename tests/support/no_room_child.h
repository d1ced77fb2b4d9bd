#pragma once
// A disk with no room, for one piece of code: `body` runs in a child process
// that may write no file past `max_file_bytes` (a write beyond fails with
// EFBIG, as one on a full disk fails with ENOSPC). What the child prints on
// stdout comes back; the child's exit status is `body`'s return value.
//
//     NoRoomResult r = with_no_room(0, [&] { return write_it() ? 0 : 1; });

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

namespace wrapline::testing {

struct NoRoomResult {
    int status = -1;  // the child's exit status; -1 when it did not exit
    std::string out;  // what it printed on stdout
};

inline NoRoomResult with_no_room(rlim_t max_file_bytes, const std::function<int()>& body) {
    int out[2];
    if (pipe(out) != 0) return {};
    std::fflush(stdout);
    const pid_t child = fork();
    if (child < 0) return {};
    if (child == 0) {
        close(out[0]);
        dup2(out[1], 1);
        signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit {max_file_bytes, max_file_bytes};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(120);
        const int status = body();
        std::fflush(stdout);
        _exit(status);
    }
    close(out[1]);
    NoRoomResult result;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) result.out.append(buffer, size_t(n));
    close(out[0]);
    int status = 0;
    if (waitpid(child, &status, 0) == child && WIFEXITED(status)) result.status = WEXITSTATUS(status);
    return result;
}

}  // namespace wrapline::testing
