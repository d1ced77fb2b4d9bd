/*
 * Plays the part of a mediation SDK from a plan of answers: a load or show changes the state at
 * once, while the event reporting it is queued on thread_ and fired later. Loads go through ask(),
 * which settles on fill, fail or silence, and answer_load(), which schedules the matching
 * callback; that callback checks the state again before acting on it. Interstitial and rewarded
 * ads have a Stage each and share one full-screen slot, on_screen_, whereas the banner keeps its
 * own record. Loads fail until init() has completed, and handlers must be attached before the
 * events they want, since nothing is replayed.
 */
#include "platform/simulated_ads/simulated_mediation.h"

#include "platform/simulated_ads/ad_errors.h"
#include "platform/simulated_ads/ad_layout.h"

namespace wrapline {

namespace {
AdKey key_of(AdFormat format) { return AdKey{AdNetwork::Mediation, format}; }

MediationEventData carrying(const AdError& error) {
    MediationEventData data;
    data.error = error;
    return data;
}
}  // namespace

// The ad screen is optional: without one the SDK still loads and shows, but nothing draws its ads
// or ends them by itself.
SimulatedMediationSdk::SimulatedMediationSdk(Context& context, AdPlan plan)
    : context_(context), plan_(std::move(plan)), thread_(context) {
    if (AdScreen* screen = ad_screen_of(context_)) screen->attach(*this);
}

// Detaching runs before any member is destroyed, so the screen cannot read banner_ or on_screen_
// while they go away.
SimulatedMediationSdk::~SimulatedMediationSdk() {
    if (AdScreen* screen = ad_screen_of(context_)) screen->detach(*this);
}

void SimulatedMediationSdk::validate_integration() { context_.log().debug("[ads] mediation integration valid"); }

// An ignored empty key leaves init_requested_ unset, so a later call with a real key still starts
// the SDK. Between the request and its answer initialised_ stays false, and loads made then fail.
void SimulatedMediationSdk::init(const std::string& app_key) {
    if (init_requested_) {
        context_.log().debug("[ads] mediation init ignored: already started");
        return;
    }
    if (app_key.empty()) {
        context_.log().warning("[ads] mediation init ignored: no app key");
        return;
    }
    init_requested_ = true;
    context_.log().debug("[ads] mediation starting");
    thread_.answer(0, "mediation initialised", [this] {
        initialised_ = true;
        context_.log().debug("[ads] mediation initialised");
        fire(MediationEvent::InitializationCompleted);
    });
}

// Handlers of one event run in the order they were attached, and attaching the same one twice
// makes it run twice.
void SimulatedMediationSdk::on(MediationEvent event, MediationHandler handler) {
    handlers_[event].push_back(std::move(handler));
}

// ---- Loading -------------------------------------------------------------------

AdAnswer SimulatedMediationSdk::ask(AdFormat format) {
    // The order decides the code: an offline load before initialisation reports a load failure,
    // not a missing connection. The plan is consulted only when both checks pass.
    if (!initialised_) return AdAnswer{AdAnswer::Kind::Fail, 0, mediation_code::kLoadFailure};
    if (!context_.online()) return AdAnswer{AdAnswer::Kind::Fail, 0, mediation_code::kNoInternet};
    return plan_.next(key_of(format));
}

// Exactly one of the two callbacks is queued for a fill or a fail, and neither for None. A fill
// waits answer.seconds; a failure is queued with no delay whatever its seconds say.
void SimulatedMediationSdk::answer_load(AdFormat format, const AdAnswer& answer, std::function<void()> ready,
                                        std::function<void(AdError)> failed) {
    const std::string name = ad_key_name(key_of(format));
    switch (answer.kind) {
        case AdAnswer::Kind::Fill: thread_.answer(answer.seconds, name + " loaded", std::move(ready)); break;
        case AdAnswer::Kind::Fail:
            thread_.answer(0, name + " failed", [code = answer.code, failed = std::move(failed)] {
                failed(mediation_error(code));
            });
            break;
        // The caller's state stays at loading, so later loads of an interstitial or rewarded video
        // are ignored from then on; a banner can still get out of it by being destroyed.
        case AdAnswer::Kind::None: break;  // never answers
    }
}

void SimulatedMediationSdk::load_interstitial() {
    if (interstitial_ == Stage::Loading) {
        log(AdFormat::Interstitial, "load ignored: one is loading");
        return;
    }
    // An ad already waiting is announced again instead of being replaced, and the plan is not
    // asked.
    if (interstitial_ == Stage::Ready) {
        thread_.answer(0, "mediation.interstitial ready", [this] {
            // The ad may have been shown between the request and this answer, in which case it is
            // no longer ready to announce.
            if (interstitial_ == Stage::Ready) fire(MediationEvent::InterstitialReady);
        });
        return;
    }
    interstitial_ = Stage::Loading;
    log(AdFormat::Interstitial, "loading");
    answer_load(
        AdFormat::Interstitial, ask(AdFormat::Interstitial),
        [this] {
            if (interstitial_ != Stage::Loading) return;
            interstitial_ = Stage::Ready;
            log(AdFormat::Interstitial, "loaded");
            fire(MediationEvent::InterstitialReady);
        },
        [this](AdError error) {
            if (interstitial_ != Stage::Loading) return;
            // The stage goes back to Idle before the event fires, so a handler may call
            // load_interstitial() again straight away.
            interstitial_ = Stage::Idle;
            log(AdFormat::Interstitial, "failed: " + error.text());
            fire(MediationEvent::InterstitialLoadFailed, carrying(error));
        });
}

// Unlike an interstitial, a video that is already available is not announced a second time: the
// call is only logged.
void SimulatedMediationSdk::load_rewarded_video() {
    if (rewarded_ != Stage::Idle) {
        log(AdFormat::Rewarded, rewarded_ == Stage::Loading ? "load ignored: one is loading"
                                                             : "load ignored: one is available");
        return;
    }
    rewarded_ = Stage::Loading;
    log(AdFormat::Rewarded, "loading");
    answer_load(
        AdFormat::Rewarded, ask(AdFormat::Rewarded),
        [this] {
            if (rewarded_ != Stage::Loading) return;
            rewarded_ = Stage::Ready;
            log(AdFormat::Rewarded, "loaded");
            // Availability is reported before the ready event, and the stage is already Ready, so
            // a handler of either can show the video.
            set_rewarded_available(true);
            fire(MediationEvent::RewardedVideoReady);
        },
        [this](AdError error) {
            if (rewarded_ != Stage::Loading) return;
            rewarded_ = Stage::Idle;
            log(AdFormat::Rewarded, "failed: " + error.text());
            fire(MediationEvent::RewardedVideoLoadFailed, carrying(error));
            set_rewarded_available(false);
        });
}

// Reports changes only: two calls with true in a row fire one event. The field is written before
// firing, so a handler that leads back here compares with the new value.
void SimulatedMediationSdk::set_rewarded_available(bool available) {
    if (rewarded_available_ == available) return;
    rewarded_available_ = available;
    MediationEventData data;
    data.available = available;
    fire(MediationEvent::RewardedVideoAvailabilityChanged, data);
}

// ---- Banner ----------------------------------------------------------------------

void SimulatedMediationSdk::load_banner(const std::string& size, MediationBannerPosition position) {
    if (banner_ && banner_->loading) {
        log(AdFormat::Banner, "load ignored: one is loading");
        return;
    }
    // A reload reuses the banner with its generation, its hidden flag and the ad it is showing;
    // only a first load, or one after destroy_banner(), starts a fresh record.
    if (!banner_) {
        banner_ = Banner{};
        banner_->generation = ++banner_generations_;
    }
    banner_->size = size;
    banner_->position = position;
    banner_->loading = true;
    log(AdFormat::Banner, "loading");
    AdAnswer answer = ask(AdFormat::Banner);
    // A size text that maps to an empty size overrides whatever the plan said, though the plan has
    // been asked by then.
    if (mediation_banner_size(size) == SizeDp{}) answer = AdAnswer{AdAnswer::Kind::Fail, 0, mediation_code::kLoadFailure};
    const uint64_t generation = banner_->generation;
    // Suppose banner 1 is destroyed while loading and a new load makes banner 2: the answer to the
    // first still holds generation 1, finds 2 and is dropped, so it cannot mark the new banner as
    // loaded.
    auto current = [this, generation] { return banner_ && banner_->generation == generation && banner_->loading; };
    answer_load(
        AdFormat::Banner, answer,
        [this, current] {
            if (!current()) return;
            banner_->loading = false;
            banner_->has_content = true;
            log(AdFormat::Banner, "loaded");
            fire(MediationEvent::BannerLoaded);
        },
        [this, current](AdError error) {
            if (!current()) return;
            // has_content is left alone, so a failed reload keeps the earlier ad on screen.
            banner_->loading = false;
            log(AdFormat::Banner, "failed: " + error.text());
            fire(MediationEvent::BannerLoadFailed, carrying(error));
        });
}

// Only undoes hide_banner(). A new banner starts out not hidden and appears once loaded without
// this call, while one hidden during its load stays hidden when the ad arrives.
void SimulatedMediationSdk::display_banner() {
    if (!banner_ || !banner_->hidden) return;
    banner_->hidden = false;
    log(AdFormat::Banner, "displayed");
}

void SimulatedMediationSdk::hide_banner() {
    if (!banner_ || banner_->hidden) return;
    banner_->hidden = true;
    log(AdFormat::Banner, "hidden");
}

void SimulatedMediationSdk::destroy_banner() {
    if (!banner_) return;
    banner_.reset();
    log(AdFormat::Banner, "destroyed");
}

// Depends on has_content and not on loading, so the old ad stays visible during a reload, though
// already with the size and position of the new request.
void SimulatedMediationSdk::banners_on_screen(std::vector<BannerOnScreen>& out) const {
    if (!banner_ || !banner_->has_content || banner_->hidden) return;
    const SizeDp size = mediation_banner_size(banner_->size);
    const AdPosition position = banner_->position == MediationBannerPosition::Top ? AdPosition::Top : AdPosition::Bottom;
    out.push_back({key_of(AdFormat::Banner), size.width, size.height, position});
}

// ---- Full-screen ads -------------------------------------------------------------

bool SimulatedMediationSdk::screen_taken() const {
    // The SDK's own ad is checked first; after that the shared ad screen can report a full-screen
    // ad as well.
    if (on_screen_) return true;
    AdScreen* screen = ad_screen_of(context_);
    return screen && screen->full_screen();
}

void SimulatedMediationSdk::show_interstitial() { show(AdFormat::Interstitial); }
void SimulatedMediationSdk::show_rewarded_video() { show(AdFormat::Rewarded); }

// Success takes effect immediately and failure changes no state: an ad refused because the screen
// is taken stays Ready for a later show. Either way the caller learns the outcome from an event,
// not from this call.
void SimulatedMediationSdk::show(AdFormat format) {
    const bool rewarded = format == AdFormat::Rewarded;
    Stage& stage = rewarded ? rewarded_ : interstitial_;
    int problem = 0;
    // A taken screen is tested before readiness, so with both problems at once the on-screen code
    // is the one reported.
    if (screen_taken())
        problem = rewarded ? mediation_code::kRewardedOnScreen : mediation_code::kInterstitialOnScreen;
    else if (stage != Stage::Ready)
        problem = rewarded ? mediation_code::kNoRewardedAvailable : mediation_code::kNoAds;
    const std::string name = ad_key_name(key_of(format));
    if (problem) {
        const MediationEvent event =
            rewarded ? MediationEvent::RewardedVideoShowFailed : MediationEvent::InterstitialShowFailed;
        thread_.answer(0, name + " show failed", [this, format, event, error = mediation_error(problem)] {
            log(format, "show failed: " + error.text());
            fire(event, carrying(error));
        });
        return;
    }

    stage = Stage::Idle;  // loaded again after each show
    // The slot is filled here and not in opened(), so a second show made before the opened event
    // arrives is already refused.
    on_screen_ = FullScreenOnScreen{key_of(format), context_.time().time, false};
    ended_ = false;
    const uint64_t showing = ++showings_;
    log(format, "shown");
    thread_.answer(0, name + " opened", [this, format] { opened(format); });

    const AdScreen* screen = ad_screen_of(context_);
    if (!screen) return;
    // Endings are scheduled ahead and may outlive their ad. If showing 1 is closed by hand and
    // showing 2 has begun, a late ending of 1 compares 1 with 2 and leaves the new ad alone.
    auto still_showing = [this, showing] { return on_screen_ && showings_ == showing; };
    schedule_own_ending(
        screen->timing(), rewarded,
        [this, name](double delay, std::function<void()> work) { thread_.answer(delay, name + " ends", std::move(work)); },
        [this, still_showing] {
            // The reward may already have been given through earn_full_screen(); the earned flag
            // keeps it to one per showing.
            if (!still_showing() || on_screen_->earned) return;
            on_screen_->earned = true;
            rewarded_ended_and_rewarded();
        },
        [this, still_showing] {
            if (still_showing()) close_full_screen();
        });
}

// A phone pauses the game while another activity covers it.
void SimulatedMediationSdk::opened(AdFormat format) {
    context_.set_paused(true);
    if (format == AdFormat::Rewarded) {
        set_rewarded_available(false);
        fire(MediationEvent::RewardedVideoOpened);
        fire(MediationEvent::RewardedVideoStarted);
    } else {
        fire(MediationEvent::InterstitialOpened);
        fire(MediationEvent::InterstitialShowSucceeded);
    }
}

// Ended must come before rewarded, and ended_ stops closed() from firing it a second time.
void SimulatedMediationSdk::rewarded_ended_and_rewarded() {
    if (!ended_) {
        ended_ = true;
        fire(MediationEvent::RewardedVideoEnded);
    }
    log(AdFormat::Rewarded, "reward earned");
    MediationEventData data;
    data.placement = MediationPlacement{kRewardName, kRewardAmount};
    fire(MediationEvent::RewardedVideoRewarded, data);
}

// A video closed before its reward still gets its ended event here, with no rewarded event. The
// game is unpaused last, so handlers of the closing events run while it is still paused.
void SimulatedMediationSdk::closed(AdFormat format) {
    if (format == AdFormat::Rewarded && !ended_) {
        ended_ = true;
        fire(MediationEvent::RewardedVideoEnded);
    }
    log(format, "closed");
    fire(format == AdFormat::Rewarded ? MediationEvent::RewardedVideoClosed : MediationEvent::InterstitialClosed);
    context_.set_paused(false);
}

const FullScreenOnScreen* SimulatedMediationSdk::full_screen_on_screen() const {
    return on_screen_ ? &*on_screen_ : nullptr;
}

// The slot is emptied at once and the events follow later, so a second call finds nothing to
// close. The format is copied first because the reset destroys the record holding it.
void SimulatedMediationSdk::close_full_screen() {
    if (!on_screen_) return;
    const AdFormat format = on_screen_->key.format;
    on_screen_.reset();
    thread_.answer(0, ad_key_name(key_of(format)) + " closed", [this, format] { closed(format); });
}

// True only for the first call on a rewarded video still on screen. The flag is set before the
// event is queued, so the scheduled ending cannot reward it again meanwhile.
bool SimulatedMediationSdk::earn_full_screen() {
    if (!on_screen_ || !on_screen_->rewarded() || on_screen_->earned) return false;
    on_screen_->earned = true;
    thread_.answer(0, "mediation.rewarded reward", [this] { rewarded_ended_and_rewarded(); });
    return true;
}

AdState SimulatedMediationSdk::state_of(AdKey key) const {
    if (key.network != AdNetwork::Mediation) return AdState::None;
    // Comes before the stages because show() has already put the ad's stage back to Idle; without
    // this test a showing ad would read as None.
    if (on_screen_ && on_screen_->key == key) return AdState::Shown;
    switch (key.format) {
        case AdFormat::Interstitial: return interstitial_ == Stage::Ready ? AdState::Loaded : AdState::None;
        case AdFormat::Rewarded: return rewarded_ == Stage::Ready ? AdState::Loaded : AdState::None;
        case AdFormat::Banner:
            if (!banner_ || !banner_->has_content) return AdState::None;
            return banner_->hidden ? AdState::Loaded : AdState::Shown;
        default: return AdState::None;
    }
}

// ---- Events ----------------------------------------------------------------------

void SimulatedMediationSdk::fire(MediationEvent event, const MediationEventData& data) {
    auto it = handlers_.find(event);
    if (it == handlers_.end()) return;
    // A handler may attach more: walk a copy.
    const std::vector<MediationHandler> handlers = it->second;
    for (const MediationHandler& handler : handlers) handler(data);
}

void SimulatedMediationSdk::log(AdFormat format, const std::string& what) const {
    context_.log().debug("[ads] " + ad_key_name(key_of(format)) + " " + what);
}

}  // namespace wrapline
