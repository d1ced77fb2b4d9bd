#pragma once
// A port on 127.0.0.1 that refuses every connection for as long as this
// lives: the socket is bound, so no one else takes the port, and never
// listens. A scenario's promotion address points here unless it serves one.

#include <string>

namespace wrapline {

class ClosedPort {
public:
    ClosedPort();
    ~ClosedPort();
    ClosedPort(const ClosedPort&) = delete;
    ClosedPort& operator=(const ClosedPort&) = delete;

    // 0 when no port could be had.
    int port() const { return port_; }
    // "http://127.0.0.1:PORT/"
    std::string base_url() const;

private:
    int fd_ = -1;
    int port_ = 0;
};

}  // namespace wrapline
