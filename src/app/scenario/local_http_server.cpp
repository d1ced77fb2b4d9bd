/*
 * Takes a port in the constructor, serves it from thread_ after listen(), and stops and joins that
 * thread in the destructor.
 */
#include "app/scenario/local_http_server.h"

#include <chrono>

namespace wrapline {

LocalHttpServer::LocalHttpServer(std::unique_ptr<httplib::Server> server, std::string scheme)
    : server_(std::move(server)), scheme_(std::move(scheme)), port_(server_->bind_to_any_port("127.0.0.1")) {}

LocalHttpServer::~LocalHttpServer() {
    if (!thread_.joinable()) return;
    server_->stop();
    thread_.join();
}

std::string LocalHttpServer::base_url() const { return scheme_ + "://127.0.0.1:" + std::to_string(port_) + "/"; }

void LocalHttpServer::listen() {
    // A second call ends here, as assigning over a joinable std::thread would terminate the
    // process.
    if (!bound() || thread_.joinable()) return;
    thread_ = std::thread([this] {
        server_->listen_after_bind();
        // Set even if serving ends at once, so the wait below cannot spin forever.
        finished_ = true;
    });
    // stop() only reaches a server that has begun to listen.
    while (!server_->is_running() && !finished_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

}  // namespace wrapline
