// The scenario stage in the web build: no sockets to bind and no JVM. A
// promotion address points at a port nothing answers; `serve` lines are
// refused with a clear message; a booted app's plugin is the web bridge.
#include <string>

#include "app/scenario/closed_port.h"
#include "app/scenario/java_start.h"
#include "app/scenario/scenario_server.h"
#include "engine/runtime.h"
#include "game/startup/vpn_plugin_android.h"
#include "app/web/web_plugin_host.h"
#include "platform/web/web_services.h"

namespace wrapline {

ClosedPort::ClosedPort() = default;
ClosedPort::~ClosedPort() = default;
std::string ClosedPort::base_url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

// Nothing listens in this build.
class LocalHttpServer {};

ScenarioServer::ScenarioServer() = default;
ScenarioServer::~ScenarioServer() = default;
std::string ScenarioServer::base_url() const { return {}; }

std::variant<std::unique_ptr<ScenarioServer>, ScenarioServer::Failure> ScenarioServer::start(
    const std::vector<ServedFile>& files, const std::string&) {
    return Failure{files.empty() ? SourceLocation{} : files.front().where,
                   "serve: the web build serves no files (run this scenario with the desktop build)"};
}

std::string substitute_served(std::string text, const std::string&, const std::string&) { return text; }

// The page fetches the configuration beside itself over HTTP; under Node the
// content's file (or the one asked for) is read from disk.
void start_java_host(Runtime& rt, const PluginAnswers& answers) {
    std::string source = answers.config_file;
    if (source.empty()) source = in_browser_page() ? "content/remote-config.json" : rt.options().content_dir + "/remote-config.json";
    ConfigFetch fetch = &read_text_file;
    // In a page through the game's HTTP client: its time limit, size cap and error texts.
    if (in_browser_page())
        fetch = [&rt](const std::string& url, std::function<void(std::string, std::string)> done) {
            rt.http().get(url, [done = std::move(done)](const HttpResult& r) { done(r.ok() ? r.body : "", r.error); });
        };
    rt.set_java(std::make_unique<WebPluginHost>(rt.main_thread().poster(), std::move(fetch), source,
                                                config_answer_mode(answers.answer)));
    if (answers.answer == ConfigAnswer::None)
        rt.main_thread().fix_answer_delay(VpnPluginAndroid::kConfigAnswer, std::nullopt);
    else if (answers.after)
        rt.main_thread().fix_answer_delay(VpnPluginAndroid::kConfigAnswer, *answers.after);
}

void use_plugin_jar(std::string) {}

}  // namespace wrapline
