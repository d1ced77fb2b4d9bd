// The scenario stage in the web build: no sockets to bind and no JVM. A
// promotion address points at a port nothing answers; `serve` lines are
// refused with a clear message; a booted app's plugin is the web bridge.
#include <string>

#include "app/scenario/closed_port.h"
#include "app/scenario/java_start.h"
#include "app/scenario/scenario_server.h"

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

void start_java_host(Runtime&, const PluginAnswers&) {}

void use_plugin_jar(std::string) {}

}  // namespace wrapline
