#pragma once
// A video file decoded with the FFmpeg libraries: its first video stream,
// each picture converted to RGBA at the size asked for. Only local files are
// read (no network or other protocol, whatever the path looks like). What
// goes wrong comes back as the error. At the end of the stream it seeks back
// to the start and goes on.

#include <memory>
#include <string>

#include "engine/video/video_source.h"

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace wrapline {

class AvVideoSource : public VideoSource {
public:
    // Null, with `error` set, when the file is missing, is no video the
    // libraries know, or has no video stream they can decode.
    static std::unique_ptr<AvVideoSource> open(const std::string& path, std::string& error);
    ~AvVideoSource() override;
    AvVideoSource(const AvVideoSource&) = delete;
    AvVideoSource& operator=(const AvVideoSource&) = delete;

    int width() const override { return width_; }
    int height() const override { return height_; }
    double frame_rate() const override { return frame_rate_; }
    bool next(VideoFrame& frame, int width, int height) override;
    const std::string& error() const override { return error_; }

private:
    AvVideoSource() = default;
    // The next picture of the stream into picture_, going round at the end.
    bool decode_next();
    bool feed_packet();
    bool start_over();
    double pass_time();
    bool fail(std::string why);

    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVFrame* picture_ = nullptr;
    AVPacket* packet_ = nullptr;
    SwsContext* scaler_ = nullptr;
    int stream_ = -1;
    double time_base_ = 0;
    double frame_rate_ = 25;
    int width_ = 0, height_ = 0;

    // Frame times: each pass counts from its first picture, and a pass starts
    // where the one before it ended (its last frame's time plus one frame).
    double pass_start_ = 0;
    double first_stamp_ = 0;
    double last_in_pass_ = 0;
    int frames_in_pass_ = 0;
    bool failed_ = false;
    std::string error_;
};

}  // namespace wrapline
