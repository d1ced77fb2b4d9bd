/*
 * Measures each frame's cost and condenses it into figures for display. A stopwatch turns two
 * clock readings into a sample, and `add` puts the sample into running totals and a queue of
 * recent frames. `summary` draws means and maxima from the totals but percentiles from the queue,
 * so an early slow frame stays in the maximum after it has left the p99.
 */
#include "app/session/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace wrapline {

namespace {

double clock_ms(clockid_t clock) {
    timespec t{};
    // A browser has no CPU clock; its page runs on one thread, whose CPU time
    // the frame's wall time stands for.
    if (clock_gettime(clock, &t) != 0) clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

}  // namespace

void FrameStopwatch::start() {
    // The CPU clock belongs to the calling thread, so `start` and `stop` must run on the same one.
    cpu_started_ = clock_ms(CLOCK_THREAD_CPUTIME_ID);
    wall_started_ = clock_ms(CLOCK_MONOTONIC);
}

FrameSample FrameStopwatch::stop(uint32_t draw_calls) const {
    FrameSample s;
    // Clamped so that a clock reading below the start gives zero, not a negative cost.
    s.cpu_ms = std::max(0.0, clock_ms(CLOCK_THREAD_CPUTIME_ID) - cpu_started_);
    s.wall_ms = std::max(0.0, clock_ms(CLOCK_MONOTONIC) - wall_started_);
    s.draw_calls = draw_calls;
    return s;
}

void FrameStats::add(double at, const FrameSample& sample) {
    ++frames_;
    last_ = sample;
    cpu_total_ += sample.cpu_ms;
    wall_total_ += sample.wall_ms;
    calls_total_ += sample.draw_calls;
    cpu_max_ = std::max(cpu_max_, sample.cpu_ms);
    wall_max_ = std::max(wall_max_, sample.wall_ms);
    recent_.push_back({at, sample.cpu_ms, sample.wall_ms});
    // Entries leave from the front, which relies on `at` never going back. A frame added at 12.0 s
    // drops those before 7.0 s, and after a long pause one call may drop many.
    while (!recent_.empty() && (recent_.front().at < at - kRecentSeconds || recent_.size() > kMostRecentFrames))
        recent_.pop_front();
}

FrameStats::Summary FrameStats::summary() const {
    Summary s;
    s.frames = frames_;
    s.last = last_;
    if (frames_) {
        const double n = double(frames_);
        s.cpu_mean_ms = cpu_total_ / n;
        s.wall_mean_ms = wall_total_ / n;
        s.draw_calls_mean = calls_total_ / n;
    }
    s.cpu_max_ms = cpu_max_;
    s.wall_max_ms = wall_max_;
    s.recent_frames = recent_.size();
    std::vector<double> cpu, wall;
    cpu.reserve(recent_.size());
    wall.reserve(recent_.size());
    for (const Recent& r : recent_) {
        cpu.push_back(r.cpu_ms);
        wall.push_back(r.wall_ms);
    }
    // `percentile` reorders the values it is given, so it gets these copies and the queue keeps
    // its time order.
    s.cpu_p99_ms = percentile(std::move(cpu), 99);
    s.wall_p99_ms = percentile(std::move(wall), 99);
    return s;
}

double FrameStats::percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    const double rank = std::ceil(p / 100 * double(values.size()));
    // For 250 values and p = 99 the rank is 247.5 rounded up to 248, so index 247. The clamp keeps
    // the index within the values.
    const size_t index = size_t(std::clamp(rank, 1.0, double(values.size()))) - 1;
    // Puts in place only the value at `index`, which costs less than a full sort.
    std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(index), values.end());
    return values[index];
}

std::string FrameStats::report(const Summary& s) {
    char text[512];
    std::snprintf(text, sizeof text,
                  "stats: %llu frames\n"
                  "stats: frame cpu ms: mean %.3f, max %.3f, p99 %.3f over the last %g s (%zu frames)\n"
                  "stats: frame wall ms: mean %.3f, max %.3f, p99 %.3f over the last %g s (%zu frames)\n"
                  "stats: draw calls: mean %.1f, last frame %u\n",
                  static_cast<unsigned long long>(s.frames), s.cpu_mean_ms, s.cpu_max_ms, s.cpu_p99_ms,
                  kRecentSeconds, s.recent_frames, s.wall_mean_ms, s.wall_max_ms, s.wall_p99_ms, kRecentSeconds,
                  s.recent_frames, s.draw_calls_mean,
                  s.last.draw_calls);
    return text;
}

}  // namespace wrapline
