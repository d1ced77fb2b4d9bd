/*
 * Simulates the Google ad SDK in memory: creating an ad gives it a numbered record, and later
 * calls change that record and mostly append a text line. Nothing is answered by itself. For
 * banners, interstitials and rewarded ads the test decides the outcome with fill, fail or fire,
 * which run the handlers attached through on. App-open loads take another path: their completion
 * waits in a queue until answer_app_open creates the ad or passes an error. The recorded state is
 * public, so tests read it and clear it between steps, while ids keep rising.
 */
#pragma once
// A Google ad SDK for tests: records every call the managers make and lets
// the test answer, as the SDK's main-thread events would (fill, fail, fire).

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/sdk/google_ad_sdk.h"

namespace wrapline::testing {

// The record stays after destroy_banner, which only sets a flag, so a test can still look up a
// destroyed view's counters and position. Size and position are written for banners, orientation
// for app-open ads; elsewhere they keep their defaults.
struct FakeAd {
    std::string kind;  // "banner", "interstitial", "rewarded", "app-open"
    std::string unit;
    BannerSize size = BannerSize::Banner;
    AdPosition position = AdPosition::Bottom;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    bool loaded = false;
    bool destroyed = false;
    int loads = 0;
    int shows = 0;
    std::map<GoogleAdEvent, std::vector<GoogleAdHandler>> handlers;
};

class FakeGoogleAdSdk : public GoogleAdSdk {
public:
    // "create banner #3 g1-banner", "load #3", "destroy #3", "hide #3", "show #4", in call order.
    std::vector<std::string> calls;
    std::vector<AdRequestConfiguration> configurations;
    int initialisations = 0;
    // Keyed by AdObject id. Ids rise with creation, so walking the map goes from oldest to newest,
    // which created and last depend on.
    std::map<uint32_t, FakeAd> ads;

    struct AppOpenLoad {
        std::string unit;
        ScreenOrientation orientation;
        std::function<void(AdObject, const AdError*)> done;
    };
    std::vector<AppOpenLoad> app_open_loads;  // answered in order by answer_app_open

    void set_request_configuration(const AdRequestConfiguration& configuration) override {
        configurations.push_back(configuration);
        calls.push_back("configure");
    }
    // The completion is dropped, so whatever a caller puts in it never runs here.
    void initialize(std::function<void()>) override {
        ++initialisations;
        calls.push_back("initialize");
    }
    AdObject create_banner(const std::string& unit_id, BannerSize size, AdPosition position) override {
        AdObject ad = make("banner", unit_id);
        ads[ad.id].size = size;
        ads[ad.id].position = position;
        return ad;
    }
    AdObject create_interstitial(const std::string& unit_id) override { return make("interstitial", unit_id); }
    AdObject create_rewarded(const std::string& unit_id) override { return make("rewarded", unit_id); }
    // Counts the request and leaves `loaded` alone; is_loaded changes only once the test calls
    // fill.
    void load(AdObject ad) override {
        ++ads[ad.id].loads;
        note("load", ad);
    }
    void hide_banner(AdObject banner) override { note("hide", banner); }
    void destroy_banner(AdObject banner) override {
        ads[banner.id].destroyed = true;
        note("destroy", banner);
    }
    bool is_loaded(AdObject ad) const override {
        // find rather than operator[], so asking about an unknown id answers false and adds no
        // record.
        auto it = ads.find(ad.id);
        return it != ads.end() && it->second.loaded && !it->second.destroyed;
    }
    // Does not check that the ad is loaded: a second show of the same ad is counted too, which
    // lets a test see repeated shows.
    void show(AdObject ad) override {
        FakeAd& a = ads[ad.id];
        ++a.shows;
        a.loaded = false;  // single use
        note("show", ad);
    }
    void load_app_open(const std::string& unit_id, ScreenOrientation orientation,
                       std::function<void(AdObject, const AdError*)> done) override {
        app_open_loads.push_back({unit_id, orientation, std::move(done)});
        calls.push_back("load app-open " + unit_id);
    }
    // Appends without looking for duplicates, so a handler attached twice runs twice per fire and
    // shows up as doubled log lines.
    void on(AdObject ad, GoogleAdEvent event, GoogleAdHandler handler) override {
        ads[ad.id].handlers[event].push_back(std::move(handler));
    }

    // Test side.

    // Runs the handlers attached to `event` of `ad`; a handler may attach more to other ads.
    void fire(AdObject ad, GoogleAdEvent event, const GoogleAdEventData& data = {}) {
        // Loops over a copy because a handler may call on for this same ad and event, which could
        // reallocate the stored vector mid-loop. The lookup also adds an empty entry for an event
        // without handlers, so handlers.size() can grow by firing.
        std::vector<GoogleAdHandler> handlers = ads[ad.id].handlers[event];
        for (auto& h : handlers) h(data);
    }
    void fill(AdObject ad) {
        // Set before the event, so a Loaded handler that asks is_loaded gets true.
        ads[ad.id].loaded = true;
        fire(ad, GoogleAdEvent::Loaded);
    }
    void fail(AdObject ad, GoogleAdEvent event = GoogleAdEvent::FailedToLoad, std::string message = "No fill") {
        GoogleAdEventData data;
        data.error = AdError{3, std::move(message)};
        fire(ad, event, data);
    }
    // Answers the oldest app-open load: a new ad, or the error `message`.
    AdObject answer_app_open(bool ok, const std::string& message = "No fill") {
        // Needs a pending load, since front() on an empty vector is undefined. The entry leaves
        // the queue before `done` runs, because `done` may start another load and push into the
        // same vector.
        AppOpenLoad load = std::move(app_open_loads.front());
        app_open_loads.erase(app_open_loads.begin());
        if (!ok) {
            // Lives on the stack: the pointer passed to `done` is valid only during that call.
            AdError error{3, message};
            load.done({}, &error);
            return {};
        }
        AdObject ad = make("app-open", load.unit);
        ads[ad.id].orientation = load.orientation;
        // The ad is marked loaded before the completion sees it, and no Loaded event is fired; the
        // completion is the sole signal.
        ads[ad.id].loaded = true;
        load.done(ad, nullptr);
        return ad;
    }

    // Every ad of `kind` created so far, oldest first.
    std::vector<AdObject> created(const std::string& kind) const {
        std::vector<AdObject> out;
        for (auto& [id, a] : ads)
            if (a.kind == kind) out.push_back(AdObject{id});
        return out;
    }
    // Units of the ads of `kind`, oldest first.
    std::vector<std::string> units(const std::string& kind) const {
        std::vector<std::string> out;
        for (AdObject ad : created(kind)) out.push_back(ads.at(ad.id).unit);
        return out;
    }
    AdObject last(const std::string& kind) const {
        auto all = created(kind);
        return all.empty() ? AdObject{} : all.back();
    }
    // Banners not destroyed.
    int live_banners() const {
        int n = 0;
        for (auto& [id, a] : ads) n += a.kind == "banner" && !a.destroyed;
        return n;
    }

private:
    AdObject make(const std::string& kind, const std::string& unit) {
        // Increments first, so ids start at 1 and 0 is never handed out.
        AdObject ad{++last_id_};
        ads[ad.id].kind = kind;
        ads[ad.id].unit = unit;
        calls.push_back("create " + kind + " #" + std::to_string(ad.id) + " " + unit);
        return ad;
    }
    void note(const char* what, AdObject ad) { calls.push_back(std::string(what) + " #" + std::to_string(ad.id)); }

    uint32_t last_id_ = 0;
};

}  // namespace wrapline::testing
