/*
 * Serves a fixed set of files from memory on a local port. The port is taken when the server
 * object is made, so its address is known while the files are read and can be written into the
 * text ones. Each body is stored under its request path, and listening starts once the whole set
 * is in place. A failure comes back as a value naming the script line to blame.
 */
#include "app/scenario/scenario_server.h"

#include <filesystem>

#include "app/scenario/local_http_server.h"
#include "engine/core/bounded_file.h"

namespace wrapline {

namespace {

struct Kind {
    const char* extension;
    const char* content_type;
    bool text;
};

constexpr Kind kinds[] = {
    {".json", "application/json", true}, {".txt", "text/plain", true},   {".html", "text/html", true},
    {".htm", "text/html", true},         {".xml", "application/xml", true}, {".csv", "text/csv", true},
    {".php", "text/html", true},         {".mp4", "video/mp4", false},   {".png", "image/png", false},
};

Kind kind_of(const std::string& file) {
    const std::string extension = std::filesystem::path(file).extension().string();
    // The match is exact: "a.json" is text, while "a.JSON" or a name without an extension goes out
    // as plain bytes with no substitution.
    for (const Kind& k : kinds)
        if (extension == k.extension) return k;
    return {"", "application/octet-stream", false};
}

void replace_all(std::string& text, const std::string& what, const std::string& with) {
    // The search resumes behind the inserted text, so a replacement that contains the pattern is
    // not expanded again.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

}  // namespace

std::string substitute_served(std::string text, const std::string& base_url, const std::string& package_id) {
    replace_all(text, "${SERVER}", base_url);
    replace_all(text, "${PACKAGE}", package_id);
    return text;
}

ScenarioServer::ScenarioServer() : server_(std::make_unique<LocalHttpServer>()) {}
ScenarioServer::~ScenarioServer() = default;

std::string ScenarioServer::base_url() const { return server_->base_url(); }

std::variant<std::unique_ptr<ScenarioServer>, ScenarioServer::Failure> ScenarioServer::start(
    const std::vector<ServedFile>& files, const std::string& package_id) {
    // The constructor is private, which std::make_unique could not reach.
    std::unique_ptr<ScenarioServer> s(new ScenarioServer());
    if (!s->server_->bound())
        return Failure{files.empty() ? SourceLocation{} : files.front().where, "serve: no free port on 127.0.0.1"};
    for (const ServedFile& served : files) {
        BoundedFile file = read_bounded_file(served.file, kScriptFileBytes);
        if (!file.ok()) return Failure{served.where, "serve: cannot read " + served.file};
        const Kind kind = kind_of(served.file);
        std::string body = kind.text ? substitute_served(std::move(file.text), s->base_url(), package_id)
                                     : std::move(file.text);
        s->answers_[served.path] = Answer{std::move(body), kind.content_type};
    }
    // The lambda points into the heap object, so moving the returned pointer leaves it valid. The
    // map must not change once listening starts, because request threads read it without a lock.
    s->server_->routes().Get(".*", [answers = &s->answers_](const httplib::Request& request, httplib::Response& response) {
        auto it = answers->find(request.path);
        if (it == answers->end()) {
            response.status = 404;
            return;
        }
        response.set_content(it->second.body, it->second.content_type.c_str());
    });
    s->server_->listen();
    return s;
}

}  // namespace wrapline
