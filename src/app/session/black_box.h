#pragma once
// The black box of a played session: its recording, written to the data
// folder when something goes wrong (an error line in the log, which is also
// how a failed load shows, a crash signal) or when the player asks (F12), so
// every fault found in play comes with its reproduction. The log says where.
//
// A crash handler may not allocate or format, so the stage lines and the
// pending idle frames are kept pre-formatted in buffers of their own, next to
// the recording's steps, and the handler only open(2)s, write(2)s and
// rename(2)s them.
//
// Every write goes to a part file of its own (made new, never through a
// link) that is renamed over the box: the box is the last one written whole,
// and a write cut short (a full disk) leaves the one before. A link in the
// box's place is moved aside (`black-box.scn.bad-N`) and never written
// through.

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "app/session/session_recording.h"

namespace wrapline {

class Log;

class BlackBox {
public:
    // Writes to `path` (the data folder's black-box.scn).
    BlackBox(const SessionRecording& recording, std::string path);
    ~BlackBox();
    BlackBox(const BlackBox&) = delete;
    BlackBox& operator=(const BlackBox&) = delete;

    // After every frame: keeps the crash copy current and writes the box when
    // an error line came since the last call (at most once a second of game
    // time, so a line repeated every frame does not rewrite it every frame).
    void after_frame(Log& log, double game_time);
    // Writes the box now and says so in the log; `why` ends the log line.
    bool write(Log& log, const std::string& why);

    // While this lives, a crash signal writes the box before the process ends.
    void arm_for_crashes();

    const std::string& path() const { return path_; }

    static constexpr const char* kFileName = "black-box.scn";
    static constexpr std::size_t kHeaderBytes = std::size_t(256) << 10;

private:
    void refresh_crash_copy();
    static void on_crash_signal(int signal);

    // The black box a crash signal writes: there is only one process to save.
    static std::atomic<BlackBox*> armed_;

    const SessionRecording& recording_;
    std::string path_;
    std::string crash_part_;  // the part file a crash signal writes
    std::size_t log_cursor_ = 0;
    double last_error_write_ = -1e9;
    std::uint64_t header_version_ = ~std::uint64_t(0);
    // Two header copies: the handler reads the one `header_in_use_` names.
    std::vector<char> header_[2];
    std::size_t header_size_[2] = {0, 0};
    std::atomic<int> header_in_use_{0};
    char pending_[48] = {};
    std::atomic<std::size_t> pending_size_{0};
    std::string crash_message_;
    bool armed_here_ = false;
};

}  // namespace wrapline
