#pragma once
// The runtime as an HTTP client's host: its queue's hand-over, online state,
// clock, data folder and content folder, lent to a client the HTTP module
// makes, which reaches them only through these virtual calls.

#include <memory>
#include <string>

#include "engine/services/http_client.h"
#include "platform/module_api/http_host.h"

namespace wrapline {

class RuntimeHttpHost : public HttpHost {
public:
    explicit RuntimeHttpHost(const HttpClientContext& host);

    bool online() const override;
    bool virtual_clock() const override;
    double answer_wait_limit() const override;
    std::shared_ptr<HttpAnswer> expect(const std::string& what) override;
    Files& files() override { return files_; }
    const std::string& content_dir() const override { return content_dir_; }
    const NetworkSettings& network_settings() const override { return settings_; }

private:
    Context& context_;
    Files& files_;
    const std::string content_dir_;
    const NetworkSettings settings_;
};

}  // namespace wrapline
