/*
 * Lets promotion tests run the game's runtime without a network, by answering its web requests
 * from a script. The test and the HTTP client share one ScriptedAnswers: the test queues results
 * in it, even after the runtime is built, and later reads back which addresses were asked and
 * when. The fixture's members are built in the order they are declared, from the answers through
 * the runtime to the objects in its world, and that order must be kept.
 */
#pragma once
// A runtime for the promotion: a data folder of its own, a stand-in hub whose
// BigNAtive switch a test sets, and a controller on the shared data "Promo".

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/crossprom/cross_prom_controller.h"
#include "game/crossprom/crossprom_types.h"
#include "support/log_lines.h"
#include "support/temp_data_folder.h"

namespace wrapline::testing {

// Its type name and reflected fields are those of "AdManager", so the hub can be reached by name.
// The hub that awoke last is the instance.
class StandInHub : public Component {
public:
    static constexpr const char* kTypeName = "AdManager";
    static Ref<StandInHub> instance;
    std::string BigNAtive;
    static void reflect(TypeBuilder<StandInHub>& t) {
        t.static_field("instance", &instance).field("BigNAtive", &StandInHub::BigNAtive);
    }
    void awake() override { instance = Ref<StandInHub>(this); }
};
inline Ref<StandInHub> StandInHub::instance;

inline GameAd game(std::string name, std::string package, float weight = 1) {
    GameAd g;
    g.m_Name = std::move(name);
    g.m_PackageID = std::move(package);
    g.m_ChanceWeight = weight;
    g.m_Color = "#102030";
    // The text is built from g.m_Name because the parameter was moved from above and no longer
    // holds a dependable value.
    g.m_Description = g.m_Name + " description";
    g.m_AndroidUrl = "market://details?id=" + g.m_PackageID;
    return g;
}

// Answers by address, each used once, in order; an address with none left
// fails with "HTTP 404". A download writes the body to its file.
struct ScriptedAnswers {
    std::map<std::string, std::deque<HttpResult>> by_url;
    std::vector<std::string> asked;
    std::vector<double> asked_at;  // the game time of each ask
    std::vector<std::uint64_t> limits;  // each download's byte limit
    void add(const std::string& url, HttpResult r) { by_url[url].push_back(std::move(r)); }
    static HttpResult body(std::string text) {
        HttpResult r;
        r.status = 200;
        r.body = std::move(text);
        return r;
    }
};

class ScriptedHttp : public HttpClient {
public:
    ScriptedHttp(const HttpClientContext& host, std::shared_ptr<ScriptedAnswers> answers)
        : host_(host), answers_(std::move(answers)) {}
    HttpRequest get(const std::string& url, Done done) override {
        return hand_over_now(host_.context.main_thread(), url, next(url), std::move(done));
    }
    HttpRequest download(const std::string& url, const std::string& path, std::uint64_t max_bytes,
                         Done done) override {
        HttpResult r = next(url);
        answers_->limits.push_back(max_bytes);
        // A limit of 0 means no limit. The 5-byte body "video" passes with a limit of 5 and fails
        // with 4; the failure keeps status 200, and since it is no longer ok, no file is written.
        if (r.ok() && max_bytes > 0 && r.body.size() > max_bytes) r = HttpResult::failed(body_too_large_text(max_bytes), 200);
        if (r.ok()) host_.files.write(path, r.body);
        r.body.clear();
        return hand_over_now(host_.context.main_thread(), url, std::move(r), std::move(done));
    }

private:
    HttpResult next(const std::string& url) {
        answers_->asked.push_back(url);
        answers_->asked_at.push_back(host_.context.time().time);
        // Indexing the map makes an empty queue for an unknown address, so unknown and used-up
        // addresses both take the 404 branch. The ask is recorded either way.
        auto& queue = answers_->by_url[url];
        if (queue.empty()) return HttpResult::failed("HTTP 404", 404);
        HttpResult r = std::move(queue.front());
        queue.pop_front();
        return r;
    }
    HttpClientContext host_;
    std::shared_ptr<ScriptedAnswers> answers_;
};

class CrossPromTest : public ::testing::Test {
protected:
    std::shared_ptr<ScriptedAnswers> answers = std::make_shared<ScriptedAnswers>();

    // Runs while rt is being built, before the hub and controller exist. The statics outlive a
    // test, so they are cleared here; clearing them later would wipe what the new objects had
    // registered.
    RuntimeOptions options() {
        CrossPromController::instance = {};
        StandInHub::instance = {};
        CrossPromOptions::forget_all();
        RuntimeOptions o;
        o.package_id = "com.wrapline.game";
        o.version = "1.4";
        o.register_types = [](TypeRegistry& types) {
            types.add<StandInHub>();
            register_crossprom_types(types);
        };
        o.services.http = [answers = answers](const HttpClientContext& host) {
            return std::make_unique<ScriptedHttp>(host, answers);
        };
        return o;
    }

    // Declared before rt because rt is wired to this folder; members are destroyed in reverse, so
    // the runtime is gone before its folder.
    TempDataFolder data;
    Runtime rt{data.wire(options())};
    StandInHub& hub = rt.world().create_object("Ads").add_component<StandInHub>();
    CrossPromController& controller = make_controller();
    CrossPromOptions& promo = CrossPromOptions::named("Promo");

    CrossPromController& make_controller() {
        auto& c = rt.world().create_object("CrossProm").add_component<CrossPromController>();
        c.m_OptionsAsset.name = "Promo";
        return c;
    }
    void cache(const std::string& name) { data.put("CustomAds/" + name + "/" + name + ".mp4", "video"); }
    size_t logged(const std::string& part) { return count_logged(rt.log(), part); }
};

}  // namespace wrapline::testing
