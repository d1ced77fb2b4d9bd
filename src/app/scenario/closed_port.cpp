/*
 * Binds a loopback TCP socket but never listens on it, and holds it until destruction so that the
 * port read back in the constructor stays taken while base_url() hands it out.
 */
#include "app/scenario/closed_port.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace wrapline {

ClosedPort::ClosedPort() {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;  // any free one
    socklen_t size = sizeof address;
    // bind picks the port, so its number has to be read back; if either call fails, port_ stays 0.
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) == 0)
        port_ = ntohs(address.sin_port);
}

ClosedPort::~ClosedPort() {
    if (fd_ >= 0) ::close(fd_);
}

std::string ClosedPort::base_url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

}  // namespace wrapline
