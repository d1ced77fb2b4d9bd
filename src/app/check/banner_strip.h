#pragma once
// The bottom banner's strip is a safe area: no game object and no button of
// a scene may stand in it, so a banner that fills never covers play.

#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/scene/scene_loader.h"

namespace wrapline {

class Assets;

// A banner 50 dp high on a 320 dp wide screen, scaled to the screen's width:
// 112.5 of the 720 x 1280 logical pixels, from the bottom edge up.
inline constexpr float kBannerStripHeight = kScreenWidth * 50.0f / 320.0f;

// One line for each button (its rectangle) and each game object (its sprite
// or collider, seen through the scene's first camera) that reaches into the
// strip. The level menu's buttons are checked where its grid lays them out.
void check_banner_strip(const SceneDoc& doc, const Assets& assets, std::vector<std::string>& problems);

}  // namespace wrapline
