#pragma once
// Opens an address with the desktop's opener program (xdg-open): the program
// is started straight away, with the address as its one argument and no shell
// in between, and a thread of its own waits for it so no finished child is
// left behind. A missing opener is a log line.

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/services/address_opener.h"

namespace wrapline {

class DesktopOpener : public AddressOpener {
public:
    // `program` is looked up on PATH.
    explicit DesktopOpener(Log& log, std::string program = "xdg-open") : log_(log), program_(std::move(program)) {}
    // The maker the app hands to the runtime in a window.
    static std::unique_ptr<AddressOpener> make(Log& log);

    bool open(const std::string& address) override;

private:
    Log& log_;
    std::string program_;
};

}  // namespace wrapline
