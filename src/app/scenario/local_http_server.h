#pragma once
// An HTTP server on 127.0.0.1 at a free port, for scenarios and tests: bound
// when made, its routes set, then listening on a thread of its own until it
// is destroyed.
//
//     LocalHttpServer server;
//     server.routes().Get("/feed", [](auto&, auto& res) { res.set_content("{}", "application/json"); });
//     server.listen();
//     fetch(server.base_url() + "feed");

#include <httplib.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace wrapline {

class LocalHttpServer {
public:
    LocalHttpServer() : LocalHttpServer(std::make_unique<httplib::Server>(), "http") {}
    // Another kind of server, such as an httplib::SSLServer with "https".
    LocalHttpServer(std::unique_ptr<httplib::Server> server, std::string scheme);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // False when no port could be had.
    bool bound() const { return port_ > 0; }
    int port() const { return port_; }
    // "http://127.0.0.1:PORT/" (or the scheme given)
    std::string base_url() const;
    // Set before listen(): the server reads them from its own threads.
    httplib::Server& routes() { return *server_; }
    // Starts answering; returns once the server takes connections.
    void listen();

private:
    std::unique_ptr<httplib::Server> server_;
    std::string scheme_;
    int port_ = -1;
    std::thread thread_;
    std::atomic<bool> finished_{false};
};

}  // namespace wrapline
