/*
 * Turns a video file into an endless run of RGBA frames with steadily rising times. open()
 * prepares the demuxer and decoder; each next() then pulls one picture through decode_next(),
 * which feeds packets as the decoder asks for them and rewinds through start_over() at the end.
 * Times are counted within a pass and added to pass_start_, so the loop shows no jump back. The
 * first failure is kept in error_ and makes later next() calls return false.
 */
#include "platform/video/av_video_source.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>

namespace wrapline {

namespace {

std::string av_text(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// Packets the decoder refuses in a row before the file counts as broken.
constexpr int kMaxBadPackets = 64;

}  // namespace

std::unique_ptr<AvVideoSource> AvVideoSource::open(const std::string& path, std::string& error) {
    // Owned from the first line, so an early return lets the destructor release whatever has been
    // opened so far.
    std::unique_ptr<AvVideoSource> s(new AvVideoSource);
    // A path is a file, never an address the libraries would go and fetch.
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    int r = avformat_open_input(&s->format_, path.c_str(), nullptr, &options);
    // The library leaves options it did not use in the dictionary, so it is freed whether opening
    // worked or not.
    av_dict_free(&options);
    if (r < 0) {
        error = av_text(r);
        return nullptr;
    }
    if ((r = avformat_find_stream_info(s->format_, nullptr)) < 0) {
        error = "no stream information (" + av_text(r) + ")";
        return nullptr;
    }
    const AVCodec* codec = nullptr;
    s->stream_ = av_find_best_stream(s->format_, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (s->stream_ < 0 || !codec) {
        error = s->stream_ == AVERROR_DECODER_NOT_FOUND ? "no decoder for its video" : "no video stream";
        return nullptr;
    }
    AVStream* stream = s->format_->streams[s->stream_];
    for (unsigned i = 0; i < s->format_->nb_streams; ++i)
        if (int(i) != s->stream_) s->format_->streams[i]->discard = AVDISCARD_ALL;

    s->codec_ = avcodec_alloc_context3(codec);
    if (!s->codec_ || avcodec_parameters_to_context(s->codec_, stream->codecpar) < 0 ||
        avcodec_open2(s->codec_, codec, nullptr) < 0) {
        error = "its video decoder did not start";
        return nullptr;
    }
    s->picture_ = av_frame_alloc();
    s->packet_ = av_packet_alloc();
    if (!s->picture_ || !s->packet_) {
        error = "out of memory";
        return nullptr;
    }
    if (s->codec_->width <= 0 || s->codec_->height <= 0) {
        error = "its video has no picture size";
        return nullptr;
    }

    s->time_base_ = av_q2d(stream->time_base);
    const AVRational rate = av_guess_frame_rate(s->format_, stream, nullptr);
    // The rate only spaces frames without a usable timestamp. Clamping keeps that step between
    // 1/240 of a second and one second.
    if (rate.num > 0 && rate.den > 0) s->frame_rate_ = std::clamp(av_q2d(rate), 1.0, 240.0);
    const AVRational sar = av_guess_sample_aspect_ratio(s->format_, stream, nullptr);
    s->width_ = s->codec_->width;
    s->height_ = s->codec_->height;
    // Pixels that are not square are corrected in the width alone: 720 x 576 with a 16:15 pixel
    // shape is reported as 768 x 576.
    if (sar.num > 0 && sar.den > 0 && sar.num != sar.den)
        s->width_ = std::max(1, int(std::lround(s->width_ * av_q2d(sar))));
    return s;
}

AvVideoSource::~AvVideoSource() {
    sws_freeContext(scaler_);
    av_packet_free(&packet_);
    av_frame_free(&picture_);
    avcodec_free_context(&codec_);
    avformat_close_input(&format_);
}

bool AvVideoSource::fail(std::string why) {
    failed_ = true;
    error_ = std::move(why);
    return false;
}

// Scales to exactly the size asked for, without keeping the proportions. The end of the file is
// not reported as false: the video starts again instead.
bool AvVideoSource::next(VideoFrame& frame, int width, int height) {
    if (failed_) return false;
    if (width <= 0 || height <= 0) return fail("a frame size of " + std::to_string(width) + " x " + std::to_string(height));
    if (!decode_next()) return false;

    // Must be worked out before the two counters below change, since it reads them as the state
    // after the previous frame.
    const double in_pass = pass_time();
    frame.time = pass_start_ + in_pass;
    last_in_pass_ = in_pass;
    ++frames_in_pass_;

    // The scaler is reused while sizes and pixel format stay the same and rebuilt when one
    // changes, which a stream may do midway.
    scaler_ = sws_getCachedContext(scaler_, picture_->width, picture_->height, AVPixelFormat(picture_->format), width,
                                   height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler_) return fail("no conversion from its pixel format");
    frame.width = width;
    frame.height = height;
    frame.rgba.resize(size_t(width) * size_t(height) * 4);
    uint8_t* planes[4] = {frame.rgba.data(), nullptr, nullptr, nullptr};
    int strides[4] = {width * 4, 0, 0, 0};
    sws_scale(scaler_, picture_->data, picture_->linesize, 0, picture_->height, planes, strides);
    av_frame_unref(picture_);
    return true;
}

// Seconds since the first picture of this pass. At 25 frames a second, stamps of 0.08, 0.12 and
// 0.12 give 0, 0.04 and 0.08: the first is the origin, and the repeated one moves on by a step of
// 0.04.
double AvVideoSource::pass_time() {
    const double step = 1.0 / frame_rate_;
    const int64_t stamp = picture_->best_effort_timestamp;
    if (stamp == AV_NOPTS_VALUE) return frames_in_pass_ == 0 ? 0 : last_in_pass_ + step;
    const double seconds = double(stamp) * time_base_;
    if (frames_in_pass_ == 0) first_stamp_ = seconds;
    const double t = seconds - first_stamp_;
    // Frames run forward: a stamp out of order takes the next slot instead.
    return frames_in_pass_ > 0 && t <= last_in_pass_ ? last_in_pass_ + step : t;
}

// The decoder drives the loop: EAGAIN means it wants another packet, and EOF means it has given
// out its last picture after being drained.
bool AvVideoSource::decode_next() {
    for (;;) {
        const int r = avcodec_receive_frame(codec_, picture_);
        if (r == 0) return true;
        if (r == AVERROR_EOF) {
            if (!start_over()) return false;
            continue;
        }
        if (r != AVERROR(EAGAIN)) return fail("decoding failed (" + av_text(r) + ")");
        if (!feed_packet()) return false;
    }
}

// Returns after one packet of the video stream is taken, or at the end of the file. The count of
// refused packets starts afresh on each call, so scattered damage does not add up; the 65th
// refusal in a row fails.
bool AvVideoSource::feed_packet() {
    int bad_packets = 0;
    for (;;) {
        const int r = av_read_frame(format_, packet_);
        if (r == AVERROR_EOF) {
            // No more packets: let the decoder give out what it still holds.
            avcodec_send_packet(codec_, nullptr);
            return true;
        }
        if (r < 0) return fail("reading failed (" + av_text(r) + ")");
        const bool ours = packet_->stream_index == stream_;
        const int sent = ours ? avcodec_send_packet(codec_, packet_) : 0;
        av_packet_unref(packet_);
        if (!ours) continue;
        if (sent >= 0 || sent == AVERROR(EAGAIN)) return true;
        // A damaged packet is skipped; a file of nothing else is given up.
        if (++bad_packets > kMaxBadPackets) return fail("decoding failed (" + av_text(sent) + ")");
    }
}

bool AvVideoSource::start_over() {
    // Without this check a file that yields no picture would be rewound and read again for ever.
    if (frames_in_pass_ == 0) return fail("no picture could be decoded");
    // The next pass begins one step after the last frame: at 25 frames a second, a last time of
    // 9.96 puts it at 10.
    pass_start_ += last_in_pass_ + 1.0 / frame_rate_;
    AVStream* stream = format_->streams[stream_];
    const int64_t start = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
    if (av_seek_frame(format_, stream_, start, AVSEEK_FLAG_BACKWARD) < 0) return fail("cannot go back to its start");
    // A drained decoder keeps answering EOF and accepts no packets until it is flushed.
    avcodec_flush_buffers(codec_);
    frames_in_pass_ = 0;
    last_in_pass_ = 0;
    return true;
}

}  // namespace wrapline
