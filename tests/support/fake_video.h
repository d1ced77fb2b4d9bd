#pragma once
// A video decoder that makes its frames up, for tests of playback: frame k
// of pass p is due at (p * frames + k) / fps, and its first pixel tells
// which it is (red: k, green: p). It can fail to open, fail after some
// frames, or hold every frame back until a test lets it go.

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/video/video_decoder.h"

namespace wrapline::testing {

struct FakeVideo {
    int width = 320, height = 180;
    double fps = 25;
    int frames = 60;
    int fail_after = -1;     // frames given before it fails; -1: never
    std::string open_error;  // set: every open fails with it

    std::atomic<int> opens{0};
    std::atomic<int> reads{0};

    // While held, next() waits.
    void hold() {
        std::lock_guard lock(gate_mutex);
        held = true;
    }
    void release() {
        {
            std::lock_guard lock(gate_mutex);
            held = false;
        }
        gate.notify_all();
    }
    void wait_if_held() {
        std::unique_lock lock(gate_mutex);
        gate.wait(lock, [this] { return !held; });
    }

private:
    std::mutex gate_mutex;
    std::condition_variable gate;
    bool held = false;
};

// The frame a picture from FakeVideo is: pass * frames + index.
inline int fake_frame_number(const std::vector<uint8_t>& rgba, const FakeVideo& video) {
    return rgba.size() < 2 ? -1 : int(rgba[1]) * video.frames + int(rgba[0]);
}
inline int fake_frame_number(const VideoFrame& f, const FakeVideo& video) { return fake_frame_number(f.rgba, video); }

class FakeVideoSource : public VideoSource {
public:
    explicit FakeVideoSource(FakeVideo& video) : video_(video) {}
    int width() const override { return video_.width; }
    int height() const override { return video_.height; }
    double frame_rate() const override { return video_.fps; }
    bool next(VideoFrame& frame, int width, int height) override {
        video_.wait_if_held();
        ++video_.reads;
        if (video_.fail_after >= 0 && given_ >= video_.fail_after) {
            error_ = "a broken frame";
            return false;
        }
        frame.width = width;
        frame.height = height;
        frame.rgba.assign(size_t(width) * size_t(height) * 4, 255);
        frame.rgba[0] = uint8_t(given_ % video_.frames);
        frame.rgba[1] = uint8_t(given_ / video_.frames);
        frame.time = double(given_) / video_.fps;
        ++given_;
        return true;
    }
    const std::string& error() const override { return error_; }

private:
    FakeVideo& video_;
    int given_ = 0;
    std::string error_;
};

class FakeVideoDecoder : public VideoDecoder {
public:
    explicit FakeVideoDecoder(FakeVideo& video) : video_(video) {}
    std::unique_ptr<VideoSource> open(const std::string&, std::string& error) override {
        ++video_.opens;
        if (!video_.open_error.empty()) {
            error = video_.open_error;
            return nullptr;
        }
        return std::make_unique<FakeVideoSource>(video_);
    }

private:
    FakeVideo& video_;
};

}  // namespace wrapline::testing
