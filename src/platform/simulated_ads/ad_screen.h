#pragma once
// What the simulated SDKs put on the phone's screen: banners where their
// positions say, and at most one full-screen ad over the game. The SDKs keep
// their own state and report it here; the overlay draws it, the window and the
// scenario runner close it or earn its reward through here.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/asset_types.h"
#include "engine/core/context.h"
#include "engine/sdk/google_ad_sdk.h"
#include "platform/simulated_ads/ad_key.h"

namespace wrapline {

struct BannerOnScreen {
    AdKey key;
    int width_dp = 0;
    int height_dp = 0;
    AdPosition position = AdPosition::Bottom;
};

struct FullScreenOnScreen {
    AdKey key;
    double shown_at = 0;  // game time
    bool earned = false;  // a rewarded ad's reward has been earned
    bool rewarded() const { return key.format == AdFormat::Rewarded; }
};

// How a full-screen ad ends when no script acts on it.
struct FullScreenTiming {
    // A rewarded ad earns its reward this long after it shows, and only then
    // can the player close it; unset: only a script earns it.
    std::optional<double> reward_countdown;
    // The ad closes itself this long after it shows (earning a rewarded ad's
    // reward first); unset: it stays until it is closed.
    std::optional<double> close_after;
    // False when something outside the SDKs (a live session) earns and closes
    // the ad as the times above say, so that it can write those steps down.
    bool ends_by_itself = true;
};

// The texts and colours of one kind of "Ad" card.
struct AdCard {
    std::string title = "Ad";
    std::string text;
    Color background{0.95f, 0.95f, 0.92f, 1};
    Color foreground{0.1f, 0.1f, 0.1f, 1};
    Color accent{0.98f, 0.75f, 0.1f, 1};  // the "Ad" badge and the close button
};

struct AdCards {
    AdCard banner, rectangle, interstitial, rewarded, appopen;
    const AdCard& of(AdFormat format) const;
    AdCard& of(AdFormat format);
};

// An SDK that shows ads on the screen.
class AdScreenSource {
public:
    virtual void banners_on_screen(std::vector<BannerOnScreen>& out) const = 0;
    virtual const FullScreenOnScreen* full_screen_on_screen() const = 0;
    // The full-screen ad leaves the screen now; its events follow.
    virtual void close_full_screen() = 0;
    // A rewarded ad on screen earns its reward; false when there is none to earn.
    virtual bool earn_full_screen() = 0;

protected:
    ~AdScreenSource() = default;
};

class AdScreen : public Subsystem {
public:
    explicit AdScreen(FullScreenTiming timing = {}, AdCards cards = {}) : timing_(timing), cards_(std::move(cards)) {}

    void attach(AdScreenSource& source);
    void detach(AdScreenSource& source);

    std::vector<BannerOnScreen> banners() const;
    // The full-screen ad over the game, if any.
    const FullScreenOnScreen* full_screen() const;

    // What the player or a script does to the full-screen ad; false when there
    // is none (or, for `earn`, when it has no reward left to earn).
    bool close();
    bool earn();
    // Whether the player may close the ad on screen at game time `now`.
    bool closable(double now) const;

    const FullScreenTiming& timing() const { return timing_; }
    const AdCards& cards() const { return cards_; }

private:
    AdScreenSource* full_screen_source() const;

    FullScreenTiming timing_;
    AdCards cards_;
    std::vector<AdScreenSource*> sources_;
};

// Without a script, a full-screen ad that has just shown earns and closes by
// itself as `timing` says: `answer(delay, work)` hands `earn` and `close`
// over for those times. Both must do nothing once the showing is over.
void schedule_own_ending(const FullScreenTiming& timing, bool rewarded,
                         const std::function<void(double delay, std::function<void()> work)>& answer,
                         std::function<void()> earn, std::function<void()> close);

// The screen of the runtime, or null when it has none (a bare test runtime).
AdScreen* ad_screen_of(Context& context);

}  // namespace wrapline
