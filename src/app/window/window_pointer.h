#pragma once
// Hands the window's pointer events (the mouse and fingers) to the session as
// the one pointer, in logical screen pixels; the session takes them one a
// frame. The first finger down, or the mouse, holds the pointer until it
// lifts. While a full-screen ad covers the game, presses go to the ad (its
// close button) instead; a press the game already holds may still end.

#include "app/session/live_session.h"
#include "engine/core/game_time.h"
#include "engine/ui/letterbox.h"
#include "platform/module_api/window_api.h"
#include "platform/simulated_ads/ad_screen.h"

namespace wrapline {

class WindowPointer {
public:
    // `ads` may be null (no simulated ads).
    WindowPointer(const GameWindow& window, LiveSession& session, const AdScreen* ads, const GameTime& time)
        : window_(window), session_(session), ads_(ads), time_(time) {}

    // Takes the pointer events; the rest pass by.
    void handle(const WindowEvent& e);

private:
    static constexpr int64_t kNone = WindowEvent::kMouse - 1;

    Letterbox box() const;
    Vec2 logical(float x, float y) const { return box().to_logical({x, y}); }
    bool ad_covers() const { return ads_ && ads_->full_screen(); }
    void press(float x, float y, int64_t who);
    void release(int64_t who);

    const GameWindow& window_;
    LiveSession& session_;
    const AdScreen* ads_;
    const GameTime& time_;
    int64_t holder_ = kNone;
};

}  // namespace wrapline
