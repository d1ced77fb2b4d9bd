/*
 * Keeps one entry per asking player and hands back the picture due now. frame_for reuses or
 * creates the entry and marks it asked; draw drops unmarked entries and clears the marks, so an
 * entry lasts while frame_for is called between one draw and the next.
 */
#include "engine/video/video_playback.h"

namespace wrapline {

void VideoPlayback::report(Log& log, const std::string& url, const std::string& why) {
    if (reported_.insert(url).second) log.warning("video " + quoted_for_log(url) + " cannot be played: " + why);
}

VideoPlayback::Playing& VideoPlayback::playing(ComponentId player, const std::string& url, double started_at,
                                               float box_width, float box_height, Log& log) {
    auto found = playing_.find(player);
    // A new url or a new start is a new stream, from the first frame.
    if (found != playing_.end() && found->second.url == url && found->second.started_at == started_at)
        return found->second;
    Playing p;
    p.url = url;
    p.started_at = started_at;
    p.id = next_id_++;
    std::string why;
    const std::string path = locate_ ? locate_(url, why) : std::string();
    if (path.empty())
        report(log, url, why.empty() ? "no such file" : why);
    else
        p.stream = std::make_unique<VideoStream>(decoder_, path, box_width, box_height);
    // Stored even without a stream, so a url that led nowhere is not located again each frame.
    // Replacing an old entry destroys its stream, which joins the worker thread.
    return playing_.insert_or_assign(player, std::move(p)).first->second;
}

VideoPlayback::Shown VideoPlayback::frame_for(Context& rt, ComponentId player, const std::string& url,
                                              double started_at, float box_width, float box_height) {
    if (url.empty()) return {};
    Playing& p = playing(player, url, started_at, box_width, box_height, rt.log());
    p.asked = true;
    if (!p.stream) return {};
    // Playback time is relative: game time 12.5 with a start of 10 asks for 2.5 s.
    const VideoFrame* frame = p.stream->frame_at(rt.time().time - started_at, rt.clock().is_virtual());
    // A null frame can also mean nothing is decoded yet, so failed() decides.
    if (!frame && !p.reported && p.stream->failed()) {
        report(rt.log(), url, p.stream->error());
        p.reported = true;
    }
    return {frame, p.id, p.stream->serial()};
}

void VideoPlayback::draw(Context&) {
    std::erase_if(playing_, [](const auto& entry) { return !entry.second.asked; });
    for (auto& [player, p] : playing_) p.asked = false;
}

}  // namespace wrapline
