/*
 * Gathers what the attached SDKs report as on screen and passes closing and earning back to the
 * one showing a full-screen ad. It keeps no ad state of its own: queries ask the sources afresh.
 * schedule_own_ending is separate: it turns the timing into delayed earn and close calls made
 * through a caller's answer function.
 */
#include "platform/simulated_ads/ad_screen.h"

#include <algorithm>
#include <utility>

namespace wrapline {

const AdCard& AdCards::of(AdFormat format) const {
    switch (format) {
        case AdFormat::Banner: return banner;
        case AdFormat::Rectangle: return rectangle;
        case AdFormat::Interstitial: return interstitial;
        case AdFormat::Rewarded: return rewarded;
        case AdFormat::AppOpen: return appopen;
    }
    return banner;
}

AdCard& AdCards::of(AdFormat format) { return const_cast<AdCard&>(std::as_const(*this).of(format)); }

void AdScreen::attach(AdScreenSource& source) {
    // Attaching twice must not list a source twice, or its banners would be reported twice.
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AdScreen::detach(AdScreenSource& source) { std::erase(sources_, &source); }

std::vector<BannerOnScreen> AdScreen::banners() const {
    std::vector<BannerOnScreen> out;
    for (AdScreenSource* s : sources_) s->banners_on_screen(out);
    return out;
}

AdScreenSource* AdScreen::full_screen_source() const {
    for (AdScreenSource* s : sources_)
        if (s->full_screen_on_screen()) return s;
    return nullptr;
}

const FullScreenOnScreen* AdScreen::full_screen() const {
    AdScreenSource* s = full_screen_source();
    return s ? s->full_screen_on_screen() : nullptr;
}

bool AdScreen::close() {
    AdScreenSource* s = full_screen_source();
    if (!s) return false;
    s->close_full_screen();
    return true;
}

bool AdScreen::earn() {
    AdScreenSource* s = full_screen_source();
    return s && s->earn_full_screen();
}

bool AdScreen::closable(double now) const {
    const FullScreenOnScreen* ad = full_screen();
    if (!ad) return false;
    if (!ad->rewarded() || ad->earned || !timing_.reward_countdown) return true;
    // An ad shown at 10 with a countdown of 5 can be closed from 15; the small tolerance absorbs
    // floating-point rounding in the sum.
    return now >= ad->shown_at + *timing_.reward_countdown - 1e-6;
}

void schedule_own_ending(const FullScreenTiming& timing, bool rewarded,
                         const std::function<void(double, std::function<void()>)>& answer, std::function<void()> earn,
                         std::function<void()> close) {
    if (!timing.ends_by_itself) return;
    if (rewarded && timing.reward_countdown) answer(*timing.reward_countdown, earn);
    if (timing.close_after)
        answer(*timing.close_after, [rewarded, earn, close] {
            // earn may already have run at the countdown, so it must tolerate a second call; it
            // comes before close because close ends the showing.
            if (rewarded) earn();
            close();
        });
}

AdScreen* ad_screen_of(Context& context) { return context.subsystem<AdScreen>(); }

}  // namespace wrapline
