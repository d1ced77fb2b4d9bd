#pragma once
// The local promotion server of a scenario's `serve` lines: each PATH (the
// query ignored) answers with its FILE; any other path is a 404. In a served
// text file (.json, .txt, .html, ...) `${SERVER}` stands for the server's
// base address and `${PACKAGE}` for the app's package identifier.

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "app/scenario/scenario_script.h"

namespace wrapline {

class LocalHttpServer;

class ScenarioServer {
public:
    struct Failure {
        SourceLocation where;
        std::string message;
    };
    // Reads the files and starts serving them.
    static std::variant<std::unique_ptr<ScenarioServer>, Failure> start(const std::vector<ServedFile>& files,
                                                                        const std::string& package_id);

    ~ScenarioServer();
    ScenarioServer(const ScenarioServer&) = delete;
    ScenarioServer& operator=(const ScenarioServer&) = delete;

    // "http://127.0.0.1:PORT/"
    std::string base_url() const;

private:
    struct Answer {
        std::string body;
        std::string content_type;
    };
    ScenarioServer();

    std::map<std::string, Answer> answers_;  // by path; fixed before listening, read by the server's threads
    std::unique_ptr<LocalHttpServer> server_;  // stops before the answers go
};

// `text` with `${SERVER}` and `${PACKAGE}` put in.
std::string substitute_served(std::string text, const std::string& base_url, const std::string& package_id);

}  // namespace wrapline
