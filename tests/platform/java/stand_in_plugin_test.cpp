// The Java stand-in plugin's configuration: read from a file or fetched over
// HTTP, parsed by its own small JSON reader, answered in slot order.
#include <httplib.h>

#include <fstream>

#include "platform/java/jni_world.h"
#include "support/java_host_fixture.h"

namespace wrapline::testing {
namespace {

class StandInPlugin : public JavaHostTest<JniWorld> {
protected:
    void TearDown() override {
        JavaHostTest<JniWorld>::TearDown();
        // Comes after the base fixture's teardown, so the files stay in place until that is done.
        for (const std::string& f : files_) std::remove(f.c_str());
    }

    std::string write_file(const std::string& text) {
        // The process id keeps test processes running side by side apart, and the count keeps the
        // files of one test apart. The size is taken before the new name is added, so the first
        // file ends in -0.
        files_.push_back("/tmp/wrapline-plugin-" + std::to_string(getpid()) + "-" + std::to_string(files_.size()) +
                         ".json");
        // The temporary stream closes at the end of this statement, so the text is written out
        // before Java opens the path.
        std::ofstream(files_.back()) << text;
        return files_.back();
    }

    // The configuration answer from `source`: the call the callback received.
    JavaProxyCall answer_from(const std::string& source) {
        EXPECT_EQ(call_static(kPlugin, "setConfigSource", {source}), std::nullopt);
        // Two recorders, so that calls to the plugin's listener can't be taken for the answer to
        // getData.
        ProxyCalls& listener = recorder();
        ProxyCalls& answers = recorder();
        JavaHandle plugin = this->plugin(listener);
        EXPECT_EQ(call(plugin, "getData", {kPackage, proxy(kCallback, answers)}), std::nullopt);
        EXPECT_TRUE(answers.wait_for(1));
        auto seen = answers.seen();
        // If the wait ran out there is no call to index. The empty one returned instead makes the
        // caller's own check fail.
        return seen.empty() ? JavaProxyCall{} : seen[0].call;
    }

    static std::string failure_text(const JavaProxyCall& call) {
        // Anything but a failure with one argument is described in words, so a failed match prints
        // what came instead.
        if (call.method != "failure" || call.args.size() != 1) return "not a failure: " + call_text(call);
        auto* error = std::get_if<JavaObjectText>(&call.args[0]);
        return error ? error->text : "not an object";
    }

    static nlohmann::json full_config() {
        nlohmann::json doc = nlohmann::json::object();
        // Gives each slot a value made from its own name, such as "v-PreLoad" for PreLoad. A
        // configuration that lacks a slot is refused, so tests start from this full one and change
        // what they need.
        for (const std::string& slot : remote_config_slots()) doc[slot] = "v-" + slot;
        return doc;
    }

private:
    std::vector<std::string> files_;
};

// A local server for the configuration, on a port of its own.
class ConfigServer {
public:
    explicit ConfigServer(std::string body) {
        server_.set_keep_alive_max_count(1);  // else stopping waits out the client's kept connection
        // The handler keeps its own copy of the body, as the constructor's parameter is gone when
        // requests come.
        server_.Get("/config.json", [body](const httplib::Request&, httplib::Response& r) {
            r.set_content(body, "application/json");
        });
        // Binding here and not on the thread means that the port is known before address() can be
        // called.
        port_ = server_.bind_to_any_port("127.0.0.1");
        // Bound and listening already: requests wait in the backlog until the loop runs.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~ConfigServer() {
        // stop() ends the loop in listen_after_bind(), without which join() would not return. A
        // thread destroyed without being joined would end the process.
        server_.stop();
        thread_.join();
    }
    std::string address(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

TEST_F(StandInPlugin, FetchesTheConfigurationFromAnAddress) {
    std::ifstream in(shipped_config_path());
    ConfigServer server(std::string(std::istreambuf_iterator<char>(in), {}));
    JavaProxyCall got = answer_from(server.address("/config.json"));
    ASSERT_EQ(got.method, "success") << failure_text(got);
    auto* list = std::get_if<JavaTextList>(&got.args.at(0));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->items, shipped_config());

    // The server has a single route, so another path gets its standard 404.
    EXPECT_THAT(failure_text(answer_from(server.address("/elsewhere.json"))), ::testing::HasSubstr("answered 404"));
}

TEST_F(StandInPlugin, TextsKeepWhatTheirEscapesSay) {
    nlohmann::json doc = full_config();
    doc["IronAds"] = "quote \" backslash \\ line\nend \xC3\xA9";
    doc["InterTimer"] = " 30 ";
    std::string text = doc.dump();  // escapes the quote, backslash and line end
    // Numbers and words are kept as written; \u escapes are read.
    text.replace(text.find("\"v-AdsPerameter\""), 16, "3");
    // The lengths count the quotes too: "v-PreLoad" is 9 characters and 11 with them. Replacing
    // the quotes as well leaves a bare word in the JSON. A text that isn't found makes replace()
    // throw.
    text.replace(text.find("\"v-PreLoad\""), 11, "true");
    text.replace(text.find("\"v-OnVpn\""), 9, "\"\\u0041\\u00e9\"");
    JavaProxyCall got = answer_from(write_file(text));
    ASSERT_EQ(got.method, "success") << failure_text(got);
    const auto& items = std::get<JavaTextList>(got.args.at(0)).items;
    // Places follow the slot order and not the document's. dump() writes the keys sorted, with
    // AdsPerameter ahead of IronAds, yet they come back at 19 and 0.
    EXPECT_EQ(items[0], "quote \" backslash \\ line\nend \xC3\xA9");
    EXPECT_EQ(items[3], "true");
    EXPECT_EQ(items[15], "A\xC3\xA9");
    EXPECT_EQ(items[19], "3");
    // The spaces inside a text are kept.
    EXPECT_EQ(items[20], " 30 ");
}

TEST_F(StandInPlugin, BadJsonFailsWithWhereItWentWrong) {
    struct Case {
        const char* what;
        std::string text, error;
    };
    // The first five fail in the JSON reader. The empty object is good JSON and fails later, when
    // the first slot is looked for.
    const std::vector<Case> cases = {
        {"cut short", R"({"IronAds": "x")", "bad JSON at character"},
        {"a nested value", R"({"IronAds": ["x"]})", "nested values are not allowed"},
        {"not an object", R"(["x"])", "expected {"},
        {"a bare word", R"({"IronAds": maybe})", "bad value maybe"},
        {"text after it", R"({} {})", "text after the object"},
        {"an empty object", R"({})", "has no IronAds"},
    };
    for (const Case& c : cases)
        EXPECT_THAT(failure_text(answer_from(write_file(c.text))), ::testing::HasSubstr(c.error)) << c.what;
}

}  // namespace
}  // namespace wrapline::testing
