#pragma once
// Over the game in a watched window: the load error of the watched scene, in
// a red band across the top, until a change loads. Whatever else covers the
// game (the simulated ads) is drawn first.

#include "app/watch/scene_watch.h"
#include "engine/draw/scene_drawer.h"

namespace wrapline {

class WatchBanner : public SceneOverlay {
public:
    WatchBanner(const SceneWatch& watch, SceneOverlay* under) : watch_(watch), under_(under) {}
    void draw(Context& rt, Renderer& renderer) override;

private:
    const SceneWatch& watch_;
    SceneOverlay* under_;
};

}  // namespace wrapline
