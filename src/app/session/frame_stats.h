#pragma once
// What each frame of play cost: the main thread's CPU time and the wall time
// of the frame's work (the wait for the next frame left out), and the calls
// it made into the renderer. Keeps the frames of the last few seconds for
// their 99th percentile, and the whole run's totals for the summary at exit.
// The window's F3 readout shows it; `--stats` prints it when play ends.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace wrapline {

struct FrameSample {
    double cpu_ms = 0;   // CPU time of the thread that ran the frame
    double wall_ms = 0;  // wall time from the frame's start to its end
    uint32_t draw_calls = 0;
};

// Times one frame: `start` before it, `stop` after it.
class FrameStopwatch {
public:
    void start();
    FrameSample stop(uint32_t draw_calls) const;

private:
    double cpu_started_ = 0, wall_started_ = 0;
};

class FrameStats {
public:
    // How far back the percentile looks, and the most frames it keeps for it.
    static constexpr double kRecentSeconds = 5;
    static constexpr size_t kMostRecentFrames = 4096;

    // `at` is when the frame ended, in seconds on any clock that only goes on.
    void add(double at, const FrameSample& sample);

    struct Summary {
        uint64_t frames = 0;           // in the whole run
        FrameSample last;              // the latest frame
        double cpu_mean_ms = 0, wall_mean_ms = 0, draw_calls_mean = 0;  // the whole run
        double cpu_max_ms = 0, wall_max_ms = 0;                         // the whole run
        size_t recent_frames = 0;      // frames in the last kRecentSeconds
        double cpu_p99_ms = 0, wall_p99_ms = 0;                         // of those
    };
    Summary summary() const;

    // The window's readout: off at start, F3 turns it on and off.
    bool shown() const { return shown_; }
    void toggle() { shown_ = !shown_; }

    // The p-th percentile (0 < p <= 100) by nearest rank: the smallest value
    // with at least p % of the values at or below it; 0 for no values.
    static double percentile(std::vector<double> values, double p);

    // The summary as the lines `--stats` prints, each starting "stats: ".
    static std::string report(const Summary& s);

private:
    struct Recent {
        double at;
        double cpu_ms, wall_ms;
    };
    std::deque<Recent> recent_;
    uint64_t frames_ = 0;
    FrameSample last_;
    double cpu_total_ = 0, wall_total_ = 0, calls_total_ = 0;
    double cpu_max_ = 0, wall_max_ = 0;
    bool shown_ = false;
};

}  // namespace wrapline
