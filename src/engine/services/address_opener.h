#pragma once
// Where an address the game opens goes (a store page, a web page). The
// runtime checks the address against address_refusal() before handing it on.

#include <string>

namespace wrapline {

class AddressOpener {
public:
    virtual ~AddressOpener() = default;
    // True when the address was handed on.
    virtual bool open(const std::string& address) = 0;
};

}  // namespace wrapline
