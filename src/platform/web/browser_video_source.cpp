/*
 * Plays a video file through a video element of the page and hands its pictures over as RGBA
 * bytes. open() turns the file into a blob and gets a number back; later calls pass that number to
 * small JavaScript functions that look the element up. The browser decodes and moves on by itself,
 * so next() samples whatever picture stands there. The destructor removes the entry, after which
 * the number is dead.
 */
#include "platform/web/browser_video_source.h"

#include <emscripten.h>

namespace wrapline {

namespace {

// The page keeps each open element in Module.wraplineVideos under its number.
// clang-format off
EM_JS(int, wrapline_video_open, (const char* path), {
    var bytes;
    try { bytes = FS.readFile(UTF8ToString(path)); } catch (e) { return 0; }
    var videos = Module.wraplineVideos || (Module.wraplineVideos = { next: 1 });
    var id = videos.next++;
    var video = document.createElement('video');
    var entry = { video: video, url: URL.createObjectURL(new Blob([bytes])), error: "", loops: 0, last: 0,
                  canvas: null, context: null, retries: 0 };
    video.muted = true;
    video.loop = true;
    video.playsInline = true;
    video.preload = 'auto';
    video.addEventListener('error', function() {
        // The error event comes after open() has returned, so the text is kept for error() to
        // fetch; the browser's own message may be missing.
        var why = video.error && video.error.message ? ": " + video.error.message : "";
        entry.error = 'the browser cannot decode it' + why;
    });
    video.src = entry.url;
    // Muted video may play without a tap; should the browser refuse, next() asks again.
    video.play().catch(function() {});
    videos[id] = entry;
    return id;
});
// Dropping src and calling load() makes the element let go of its media, and revoking the URL
// releases the blob; a number already closed does nothing.
EM_JS(void, wrapline_video_close, (int id), {
    var entry = Module.wraplineVideos[id];
    if (!entry) return;
    entry.video.pause();
    entry.video.removeAttribute('src');
    entry.video.load();
    URL.revokeObjectURL(entry.url);
    delete Module.wraplineVideos[id];
});
// State 2 means the current picture is there to draw; a size of 0 means none is known yet.
EM_JS(int, wrapline_video_ready, (int id), {
    var video = Module.wraplineVideos[id].video;
    return video.readyState >= 2 && video.videoWidth > 0 && video.videoHeight > 0 ? 1 : 0;
});
EM_JS(int, wrapline_video_width, (int id), { return Module.wraplineVideos[id].video.videoWidth; });
EM_JS(int, wrapline_video_height, (int id), { return Module.wraplineVideos[id].video.videoHeight; });
EM_JS(void, wrapline_video_error, (int id, char* out, int size), {
    stringToUTF8(Module.wraplineVideos[id].error, out, size);
});
// The element's time since it started, growing over its loops.
EM_JS(double, wrapline_video_time, (int id), {
    var entry = Module.wraplineVideos[id], video = entry.video;
    if (video.paused && !entry.error && ++entry.retries % 60 == 0) video.play().catch(function() {});
    var now = video.currentTime;
    if (now + 0.05 < entry.last) entry.loops++;
    entry.last = now;
    var length = isFinite(video.duration) ? video.duration : 0;
    return entry.loops * length + now;
});
// Draws the element's picture at `width` x `height` and copies its pixels to `out`.
EM_JS(void, wrapline_video_copy, (int id, int width, int height, unsigned char* out), {
    var entry = Module.wraplineVideos[id];
    if (!entry.canvas || entry.canvas.width != width || entry.canvas.height != height) {
        entry.canvas = document.createElement('canvas');
        entry.canvas.width = width;
        entry.canvas.height = height;
        entry.context = entry.canvas.getContext('2d', { willReadFrequently: true });
    }
    entry.context.drawImage(entry.video, 0, 0, width, height);
    HEAPU8.set(entry.context.getImageData(0, 0, width, height).data, out);
});
// clang-format on

}  // namespace

std::unique_ptr<BrowserVideoSource> BrowserVideoSource::open(const std::string& path, std::string& error) {
    const int element = wrapline_video_open(path.c_str());
    if (element == 0) {
        error = "cannot read " + path;
        return nullptr;
    }
    return std::unique_ptr<BrowserVideoSource>(new BrowserVideoSource(element));
}

BrowserVideoSource::~BrowserVideoSource() { wrapline_video_close(element_); }

bool BrowserVideoSource::ready() const { return error().empty() && wrapline_video_ready(element_) != 0; }

int BrowserVideoSource::width() const { return wrapline_video_width(element_); }

int BrowserVideoSource::height() const { return wrapline_video_height(element_); }

// Each call fetches the text again into error_, cut to 255 bytes, so a reference from an earlier
// call changes with it.
const std::string& BrowserVideoSource::error() const {
    char text[256] = {};
    wrapline_video_error(element_, text, sizeof text);
    error_ = text;
    return error_;
}

bool BrowserVideoSource::next(VideoFrame& frame, int width, int height) {
    if (!error().empty()) return false;
    // Asked before the comparison because the call also counts loops and retries a paused element.
    // In the second round of a 10 s video, 1.5 s in, it gives 1 * 10 + 1.5 = 11.5.
    const double time = wrapline_video_time(element_);
    const size_t bytes = size_t(width) * size_t(height) * 4;
    if (frame.width == width && frame.height == height && frame.rgba.size() == bytes && frame.time == time)
        return true;
    // The copy writes width * height * 4 bytes, 921600 for 640 x 360, so the buffer must have its
    // size first.
    frame.rgba.resize(bytes);
    wrapline_video_copy(element_, width, height, frame.rgba.data());
    frame.width = width;
    frame.height = height;
    frame.time = time;
    return true;
}

}  // namespace wrapline
