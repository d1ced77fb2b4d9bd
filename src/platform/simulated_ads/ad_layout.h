#pragma once
// Where the simulated ads sit on the 720 x 1280 logical screen. Ad sizes come
// in density-independent units (dp); the logical screen is a 360 x 640 dp
// phone at two pixels per dp.

#include <string>

#include "engine/core/asset_types.h"
#include "engine/sdk/google_ad_sdk.h"

namespace wrapline {

inline constexpr float kPixelsPerDp = 2;
inline constexpr float kScreenWidthDp = 360;
inline constexpr float kScreenHeightDp = 640;

struct SizeDp {
    int width = 0;
    int height = 0;
    friend bool operator==(SizeDp, SizeDp) = default;
};

// The Google sizes: banner 320 x 50, medium rectangle 300 x 250.
SizeDp google_banner_size(BannerSize size);
// The mediation network's named sizes ("SMART": 320 x 50 on a narrow screen,
// 728 x 90 on one at least 728 dp wide); {0, 0} for a name it does not know.
SizeDp mediation_banner_size(const std::string& name, float screen_width_dp = kScreenWidthDp);

// The rectangle (logical pixels, bottom-left origin, y up) of an ad this size
// at this position.
Rect ad_rect(SizeDp size, AdPosition position);
// The close button of a full-screen ad, top right.
Rect close_button_rect();

}  // namespace wrapline
