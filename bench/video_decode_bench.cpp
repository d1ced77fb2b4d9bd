// What a video costs where it is decoded: opening a shipped clip, and one
// frame decoded and scaled to the size a promotion panel shows it at. The
// players decode on a worker thread (engine/video/video_stream.h); these
// numbers say how much of a frame that keeps off the main thread (here:
// about 2 ms to open, 0.2 ms a frame at 320 wide, 0.9 ms at 640, 2.6 ms at
// 1280, against 16.7 ms for a whole game frame).
#include <benchmark/benchmark.h>

#include "platform/video/av_video_decoder.h"

namespace wrapline {
namespace {

const std::string kClip = WRAPLINE_SOURCE_DIR "/content/promo/videos/sky_hopper.mp4";

void BM_OpenClip(benchmark::State& state) {
    AvVideoDecoder decoder;
    for (auto _ : state) {
        std::string error;
        auto source = decoder.open(kClip, error);
        if (!source) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(source);
    }
}
BENCHMARK(BM_OpenClip)->Unit(benchmark::kMillisecond);

// Frames go round the clip, so a run crosses its seek back to the start too.
void BM_DecodeFrame(benchmark::State& state) {
    AvVideoDecoder decoder;
    std::string error;
    auto source = decoder.open(kClip, error);
    if (!source) {
        state.SkipWithError(error.c_str());
        return;
    }
    const int width = int(state.range(0)), height = width * 9 / 16;
    VideoFrame frame;
    for (auto _ : state)
        if (!source->next(frame, width, height)) state.SkipWithError(source->error().c_str());
}
BENCHMARK(BM_DecodeFrame)->Arg(320)->Arg(640)->Arg(1280)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wrapline

BENCHMARK_MAIN();
