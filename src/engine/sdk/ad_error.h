#pragma once
// What an ad SDK reports with a failure: a code and a message.

#include <string>

namespace wrapline {

struct AdError {
    int code = 0;
    std::string message;
    // The full text form, as the SDK prints an error.
    std::string text() const { return "Code: " + std::to_string(code) + ", Message: " + message; }
};

}  // namespace wrapline
