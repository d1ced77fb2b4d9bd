#pragma once
// The opener of headless runs and scenarios: it only writes "opened ADDRESS",
// so a script can check what would have been opened.

#include "engine/core/log.h"
#include "engine/services/address_opener.h"

namespace wrapline {

class LogOnlyOpener : public AddressOpener {
public:
    explicit LogOnlyOpener(Log& log) : log_(log) {}
    bool open(const std::string& address) override {
        log_.debug("opened " + address);
        return true;
    }

private:
    Log& log_;
};

}  // namespace wrapline
