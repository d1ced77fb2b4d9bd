/*
 * Imitates a Google mobile ads SDK: ad objects live in ads_ under a numeric id and move through
 * stages from new to loading, loaded or failed, and for full-screen ads on to showing and used.
 * Calls from the game change state at once, while their events come later through thread_, which
 * runs the work on the main thread. Delayed work carries the id, not a pointer, and looks the ad
 * up again, because the ad may be gone by then. A plan decides how loads end; on_screen_, showing_
 * and showings_ track the one full-screen ad.
 */
#include "platform/simulated_ads/simulated_google_ads.h"

#include <algorithm>

#include "platform/simulated_ads/ad_errors.h"
#include "platform/simulated_ads/ad_layout.h"

namespace wrapline {

namespace {
GoogleAdEventData carrying(const AdError& error) {
    GoogleAdEventData data;
    data.error = error;
    return data;
}
}  // namespace

SimulatedGoogleAdSdk::SimulatedGoogleAdSdk(Context& context, SimulatedGoogleSetup setup)
    : context_(context),
      plan_(std::move(setup.plan)),
      second_set_units_(std::move(setup.second_set_units)),
      clock_(std::move(setup.clock)),
      thread_(context) {
    std::erase(second_set_units_, std::string());
    // The screen keeps a raw pointer to this object, so the destructor has to detach it; without a
    // screen the SDK still loads and shows ads.
    if (AdScreen* screen = ad_screen_of(context_)) screen->attach(*this);
}

SimulatedGoogleAdSdk::~SimulatedGoogleAdSdk() {
    if (AdScreen* screen = ad_screen_of(context_)) screen->detach(*this);
}

// ---- Set-up ------------------------------------------------------------------

void SimulatedGoogleAdSdk::set_request_configuration(const AdRequestConfiguration& configuration) {
    configuration_ = configuration;
    context_.log().debug(std::string("[ads] google request configuration: child-directed ") +
                         (configuration.child_directed ? "yes" : "no") + ", max rating " +
                         (configuration.max_ad_content_rating.empty() ? "none" : configuration.max_ad_content_rating));
}

void SimulatedGoogleAdSdk::initialize(std::function<void()> done) {
    // done runs on a later frame even when the SDK is already initialised; repeated calls each get
    // their answer, but the log line appears once.
    thread_.answer(0, "google initialised", [this, done = std::move(done)] {
        if (!initialised_) context_.log().debug("[ads] google initialised");
        initialised_ = true;
        if (done) done();
    });
}

// ---- Ad objects ----------------------------------------------------------------

AdNetwork SimulatedGoogleAdSdk::network_of(const std::string& unit_id) const {
    const bool second = std::find(second_set_units_.begin(), second_set_units_.end(), unit_id) != second_set_units_.end();
    return second ? AdNetwork::Google2 : AdNetwork::Google1;
}

AdObject SimulatedGoogleAdSdk::create(Kind kind, const std::string& unit_id, BannerSize size, AdPosition position) {
    AdFormat format = AdFormat::Banner;
    switch (kind) {
        // A medium rectangle keeps the kind Banner and differs just in its format, so hiding,
        // destroying and drawing treat both alike while plans and logs tell them apart.
        case Kind::Banner: format = size == BannerSize::MediumRectangle ? AdFormat::Rectangle : AdFormat::Banner; break;
        case Kind::Interstitial: format = AdFormat::Interstitial; break;
        case Kind::Rewarded: format = AdFormat::Rewarded; break;
        case Kind::AppOpen: format = AdFormat::AppOpen; break;
    }
    Ad ad;
    ad.kind = kind;
    ad.key = AdKey{network_of(unit_id), format};
    ad.size = size;
    ad.position = position;
    const uint32_t id = ++last_id_;
    ads_.emplace(id, std::move(ad));
    return AdObject{id};
}

AdObject SimulatedGoogleAdSdk::create_banner(const std::string& unit_id, BannerSize size, AdPosition position) {
    return create(Kind::Banner, unit_id, size, position);
}

AdObject SimulatedGoogleAdSdk::create_interstitial(const std::string& unit_id) {
    return create(Kind::Interstitial, unit_id);
}

AdObject SimulatedGoogleAdSdk::create_rewarded(const std::string& unit_id) { return create(Kind::Rewarded, unit_id); }

SimulatedGoogleAdSdk::Ad* SimulatedGoogleAdSdk::find(AdObject ad) {
    auto it = ads_.find(ad.id);
    return it == ads_.end() ? nullptr : &it->second;
}

const SimulatedGoogleAdSdk::Ad* SimulatedGoogleAdSdk::find(AdObject ad) const {
    auto it = ads_.find(ad.id);
    return it == ads_.end() ? nullptr : &it->second;
}

void SimulatedGoogleAdSdk::on(AdObject ad, GoogleAdEvent event, GoogleAdHandler handler) {
    if (Ad* a = find(ad)) a->handlers[event].push_back(std::move(handler));
}

const AdRequestConfiguration* SimulatedGoogleAdSdk::request_configuration_of(AdObject ad) const {
    // The configuration copied at the ad's latest request, which later set_request_configuration
    // calls leave as it was; null before the first request.
    const Ad* a = find(ad);
    return a && a->requested ? &a->request : nullptr;
}

// ---- Loading -------------------------------------------------------------------

void SimulatedGoogleAdSdk::load(AdObject ad) {
    Ad* a = find(ad);
    if (!a || a->kind == Kind::AppOpen) {
        context_.log().warning("[ads] google: load of an ad it does not know");
        return;
    }
    if (a->stage == Stage::Loading) {
        fail_load_at_once(ad.id, {google_code::kInternalError, "An ad is already loading."});
        return;
    }
    // A full-screen object holds one ad: it may load when new or after a failure, not once loaded,
    // showing or used. A banner may load again after an earlier load has ended, which is how it
    // refreshes.
    if (a->kind != Kind::Banner && a->stage != Stage::New && a->stage != Stage::Failed) {
        fail_load_at_once(ad.id, {google_code::kInvalidRequest, "The ad object has already been loaded."});
        return;
    }
    request(ad.id, [this](uint32_t id) { loaded(id); }, [this](uint32_t id, AdError e) { failed(id, std::move(e)); });
}

void SimulatedGoogleAdSdk::request(uint32_t id, std::function<void(uint32_t)> on_loaded,
                                   std::function<void(uint32_t, AdError)> on_failed) {
    Ad& a = ads_.at(id);
    a.stage = Stage::Loading;
    a.request = configuration_;
    a.requested = true;
    const AdKey key = a.key;
    log(key, "loading");
    // Offline, this network error stands and the plan is not asked, so a scripted entry or a
    // random draw is not used up.
    AdAnswer answer{AdAnswer::Kind::Fail, 0, network_error_code(key.network)};
    if (context_.online()) answer = plan_.next(key);
    const std::string name = ad_key_name(key);
    switch (answer.kind) {
        case AdAnswer::Kind::Fill:
            thread_.answer(answer.seconds, name + " loaded", [id, on_loaded = std::move(on_loaded)] { on_loaded(id); });
            break;
        case AdAnswer::Kind::Fail:
            thread_.answer(0, name + " failed", [id, code = answer.code, on_failed = std::move(on_failed)] {
                on_failed(id, google_load_error(code));
            });
            break;
        case AdAnswer::Kind::None: break;  // never answers
    }
}

void SimulatedGoogleAdSdk::loaded(uint32_t id) {
    Ad* a = find(AdObject{id});
    // The ad may have been destroyed while the answer was on its way. Firing comes last because a
    // handler may destroy the ad, after which a is dangling.
    if (!a || a->stage != Stage::Loading) return;
    a->stage = Stage::Loaded;
    a->loaded_at = now();
    a->has_content = true;
    log(a->key, "loaded");
    fire(id, GoogleAdEvent::Loaded);
}

void SimulatedGoogleAdSdk::failed(uint32_t id, AdError error) {
    Ad* a = find(AdObject{id});
    if (!a || a->stage != Stage::Loading) return;
    // has_content is left alone, so a banner whose refresh fails goes on showing the ad it had.
    a->stage = Stage::Failed;
    log(a->key, "failed: " + error.text());
    fire(id, GoogleAdEvent::FailedToLoad, carrying(error));
}

// The request that is under way goes on; only this one fails.
void SimulatedGoogleAdSdk::fail_load_at_once(uint32_t id, AdError error) {
    const std::string name = ad_key_name(ads_.at(id).key);
    thread_.answer(0, name + " failed", [this, id, error = std::move(error)] {
        if (const Ad* a = find(AdObject{id})) {
            log(a->key, "failed: " + error.text());
            fire(id, GoogleAdEvent::FailedToLoad, carrying(error));
        }
    });
}

void SimulatedGoogleAdSdk::load_app_open(const std::string& unit_id, ScreenOrientation,
                                         std::function<void(AdObject, const AdError*)> done) {
    // The ad exists from here on under an id the caller has not seen; done receives it on success.
    // shared_done is copied into both callbacks, of which one runs at most.
    const uint32_t id = create(Kind::AppOpen, unit_id).id;
    auto shared_done = [done = std::move(done)](AdObject ad, const AdError* error) {
        if (done) done(ad, error);
    };
    request(
        id,
        [this, shared_done](uint32_t id) {
            Ad* a = find(AdObject{id});
            if (!a || a->stage != Stage::Loading) return;
            a->stage = Stage::Loaded;
            a->loaded_at = now();
            log(a->key, "loaded");
            shared_done(AdObject{id}, nullptr);
        },
        [this, shared_done](uint32_t id, AdError error) {
            auto it = ads_.find(id);
            if (it == ads_.end()) return;
            log(it->second.key, "failed: " + error.text());
            ads_.erase(it);  // never handed out
            shared_done(AdObject{}, &error);
        });
}

bool SimulatedGoogleAdSdk::expired(const Ad& ad) const {
    // Age is counted from loaded_at, and an age equal to kAppOpenLifetime is already expired. The
    // stage stays Loaded, so callers test loaded_now rather than the stage alone.
    return ad.kind == Kind::AppOpen && now() >= ad.loaded_at + kAppOpenLifetime;
}

bool SimulatedGoogleAdSdk::loaded_now(const Ad& ad) const { return ad.stage == Stage::Loaded && !expired(ad); }

bool SimulatedGoogleAdSdk::is_loaded(AdObject ad) const {
    const Ad* a = find(ad);
    return a && loaded_now(*a);
}

// ---- Banners -------------------------------------------------------------------

void SimulatedGoogleAdSdk::hide_banner(AdObject banner) {
    Ad* a = find(banner);
    // The content stays, so state_of reports a hidden banner that has content as loaded. A later
    // load does not bring it back, as loading leaves hidden set.
    if (!a || a->kind != Kind::Banner || a->hidden) return;
    a->hidden = true;
    log(a->key, "hidden");
}

void SimulatedGoogleAdSdk::destroy_banner(AdObject banner) {
    Ad* a = find(banner);
    if (!a || a->kind != Kind::Banner) return;
    log(a->key, "destroyed");
    ads_.erase(banner.id);  // an answer still on its way finds nothing
}

void SimulatedGoogleAdSdk::banners_on_screen(std::vector<BannerOnScreen>& out) const {
    for (const auto& [id, a] : ads_) {
        if (a.kind != Kind::Banner || !a.has_content || a.hidden) continue;
        SizeDp size = google_banner_size(a.size);
        out.push_back({a.key, size.width, size.height, a.position});
    }
}

// ---- Full-screen ads -------------------------------------------------------------

// Ads age by the calendar, as on a phone: a script moves it with `clock`.
double SimulatedGoogleAdSdk::now() const {
    return clock_ ? clock_() : double(context_.utc_now().time_since_epoch().count());
}

bool SimulatedGoogleAdSdk::screen_taken() const {
    if (on_screen_) return true;
    AdScreen* screen = ad_screen_of(context_);
    return screen && screen->full_screen();
}

void SimulatedGoogleAdSdk::show(AdObject ad) {
    Ad* a = find(ad);
    if (!a || a->kind == Kind::Banner) return;
    std::optional<GoogleShowProblem> problem;
    // The first problem found is the one reported: a used ad says AlreadyUsed even if it has also
    // expired. Expired is tested after the stage because loaded_at has meaning just for an ad that
    // has loaded.
    if (a->stage == Stage::Showing || a->stage == Stage::Used)
        problem = GoogleShowProblem::AlreadyUsed;
    else if (a->stage != Stage::Loaded)
        problem = GoogleShowProblem::NotReady;
    else if (expired(*a))
        problem = GoogleShowProblem::Expired;
    else if (screen_taken())
        problem = GoogleShowProblem::AnotherOnScreen;
    if (problem) {
        const AdError error = google_show_error(*problem);
        const GoogleAdEvent event = a->kind == Kind::AppOpen ? GoogleAdEvent::FailedToPresent : GoogleAdEvent::FailedToShow;
        // A refused show leaves the stage as it was, so an ad turned away because another is on
        // screen can be shown later.
        thread_.answer(0, ad_key_name(a->key) + " show failed", [this, id = ad.id, event, error] {
            if (const Ad* a = find(AdObject{id})) log(a->key, "show failed: " + error.text());
            fire(id, event, carrying(error));
        });
        return;
    }

    // The screen is claimed before opened() runs, so a second loaded ad shown in the same frame is
    // refused with AnotherOnScreen. shown_at takes game time, the clock AdScreen::closable
    // compares against, not now().
    a->stage = Stage::Showing;
    on_screen_ = ad.id;
    showing_ = FullScreenOnScreen{a->key, context_.time().time, false};
    const uint64_t showing = ++showings_;
    log(a->key, "shown");
    const std::string name = ad_key_name(a->key);
    thread_.answer(0, name + " opened", [this, id = ad.id] { opened(id); });

    const AdScreen* screen = ad_screen_of(context_);
    if (!screen) return;
    // Timers of an earlier showing must not end a later one. If showing 1 is closed by hand and
    // showing 2 starts, work left from the first compares 1 with 2 and does nothing.
    auto still_showing = [this, showing] { return on_screen_ && showings_ == showing; };
    schedule_own_ending(
        screen->timing(), a->kind == Kind::Rewarded,
        [this, name](double delay, std::function<void()> work) { thread_.answer(delay, name + " ends", std::move(work)); },
        [this, id = ad.id, still_showing] {
            // Runs at the countdown and again just before the ad closes itself; the flag lets the
            // reward through once.
            if (!still_showing() || showing_.earned) return;
            showing_.earned = true;
            earned(id);
        },
        [this, still_showing] {
            if (still_showing()) close_full_screen();
        });
}

// A phone pauses the game while another activity covers it.
void SimulatedGoogleAdSdk::opened(uint32_t id) {
    // The game is paused before the events, so handlers already see it paused. Opening or
    // Presented comes first, then the impression, then Paid for app-open ads alone.
    const Ad* a = find(AdObject{id});
    if (!a) return;
    const bool app_open = a->kind == Kind::AppOpen;
    context_.set_paused(true);
    fire(id, app_open ? GoogleAdEvent::Presented : GoogleAdEvent::Opening);
    fire(id, GoogleAdEvent::ImpressionRecorded);
    if (app_open) fire(id, GoogleAdEvent::Paid, GoogleAdEventData{{}, kPaidCurrency, kPaidValue});
}

void SimulatedGoogleAdSdk::earned(uint32_t id) {
    if (const Ad* a = find(AdObject{id})) log(a->key, "reward earned");
    fire(id, GoogleAdEvent::EarnedReward);
}

void SimulatedGoogleAdSdk::closed(uint32_t id) {
    // Handlers run before the pause is lifted, and the screen was freed by close_full_screen, so
    // one of them may show the next ad; its opened() comes on a later frame and pauses the game
    // again.
    const Ad* a = find(AdObject{id});
    if (!a) return;
    log(a->key, "closed");
    fire(id, a->kind == Kind::AppOpen ? GoogleAdEvent::Dismissed : GoogleAdEvent::Closed);
    context_.set_paused(false);
}

const FullScreenOnScreen* SimulatedGoogleAdSdk::full_screen_on_screen() const {
    return on_screen_ ? &showing_ : nullptr;
}

void SimulatedGoogleAdSdk::close_full_screen() {
    if (!on_screen_) return;
    const uint32_t id = on_screen_;
    Ad& a = ads_.at(id);
    a.stage = Stage::Used;
    on_screen_ = 0;
    thread_.answer(0, ad_key_name(a.key) + " closed", [this, id] { closed(id); });
}

bool SimulatedGoogleAdSdk::earn_full_screen() {
    if (!on_screen_ || !showing_.rewarded() || showing_.earned) return false;
    // Set now rather than in earned(), so a second call before the event arrives returns false.
    showing_.earned = true;
    thread_.answer(0, ad_key_name(showing_.key) + " reward", [this, id = on_screen_] { earned(id); });
    return true;
}

AdState SimulatedGoogleAdSdk::state_of(AdKey key) const {
    // Several ads can share a key: one on screen settles the answer at once, otherwise a loaded
    // one outweighs those that are loading, failed, used or expired.
    AdState state = AdState::None;
    for (const auto& [id, a] : ads_) {
        if (a.key != key) continue;
        const bool banner_shown = a.kind == Kind::Banner && a.has_content && !a.hidden;
        if (id == on_screen_ || banner_shown) return AdState::Shown;
        if (loaded_now(a) || (a.kind == Kind::Banner && a.has_content)) state = AdState::Loaded;
    }
    return state;
}

// ---- Events ----------------------------------------------------------------------

void SimulatedGoogleAdSdk::fire(uint32_t id, GoogleAdEvent event, const GoogleAdEventData& data) {
    // Does nothing when the ad is gone or nobody listens. A handler attached during the walk hears
    // the next event, not this one.
    Ad* a = find(AdObject{id});
    if (!a) return;
    auto it = a->handlers.find(event);
    if (it == a->handlers.end()) return;
    // A handler may attach more, or destroy the ad: walk a copy.
    const std::vector<GoogleAdHandler> handlers = it->second;
    for (const GoogleAdHandler& handler : handlers) handler(data);
}

void SimulatedGoogleAdSdk::log(const AdKey& key, const std::string& what) const {
    context_.log().debug("[ads] " + ad_key_name(key) + " " + what);
}

}  // namespace wrapline
