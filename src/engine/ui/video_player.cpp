/*
 * Stamps the start in game time; a restart needs stop first.
 */
#include "engine/ui/video_player.h"

#include "engine/core/context.h"

namespace wrapline {

void VideoPlayer::play() {
    if (playing_) return;
    playing_ = true;
    started_at_ = context().time().time;
}

}  // namespace wrapline
