#include "platform/desktop/desktop_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <system_error>
#include <thread>

#include "engine/services/address_rules.h"

extern char** environ;

namespace wrapline {

namespace {

void reap(pid_t child) {
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

std::unique_ptr<AddressOpener> DesktopOpener::make(Log& log) { return std::make_unique<DesktopOpener>(log); }

bool DesktopOpener::open(const std::string& address) {
    // The runtime checked already; this is the one place that starts a
    // program, so it checks again rather than trust every caller.
    if (std::optional<std::string> why = address_refusal(address)) {
        log_.warning(refused_address_line(address, *why));
        return false;
    }
    std::string program = program_;
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int error = ::posix_spawnp(&child, program_.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        log_.error("cannot open " + quoted_for_log(address) + ": the opener " + quoted_for_log(program_) +
                   " did not start: " + std::generic_category().message(error));
        return false;
    }
    // The opener may stay a while (some wait for the browser); the game does not.
    try {
        std::thread(reap, child).detach();
    } catch (const std::system_error&) {
        reap(child);
    }
    log_.debug("opened " + address);
    return true;
}

}  // namespace wrapline
