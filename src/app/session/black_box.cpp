/*
 * Keeps a crash-ready copy of the session and writes the box by two paths. The normal path,
 * `write`, takes the recording's full text and reports to the log. The crash path sends the
 * prepared header, the recording's steps, the pending line and the end line straight to a file
 * descriptor. `after_frame` must run each frame, since the crash path sees only the header and
 * pending line it last copied. The static `armed_` pointer links the signal handler to one box.
 */
#include "app/session/black_box.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/set_aside.h"
#include "platform/files/whole_file_write.h"

namespace wrapline {

namespace {

constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// Async-signal-safe; false when not every byte went out.
bool write_all(int fd, const char* data, std::size_t size) {
    // A write may take only part of the data, so the loop goes on from the first unsent byte. An
    // interrupted call is retried, and a result of zero counts as failure, which keeps the loop
    // from spinning.
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= std::size_t(n);
    }
    return true;
}

}  // namespace

std::atomic<BlackBox*> BlackBox::armed_{nullptr};

BlackBox::BlackBox(const SessionRecording& recording, std::string path)
    : recording_(recording), path_(std::move(path)), crash_part_(part_file_for(path_, "crash").string()) {
    // Both header buffers get their full size here, so later refreshes copy into them without
    // allocating.
    header_[0].resize(kHeaderBytes);
    header_[1].resize(kHeaderBytes);
    crash_message_ = "black box: a crash signal; wrote the session to " + path_ + "\n";
    remove_stale_part_files(path_);
    // Fills the copy before the first frame, so a box armed right away already has a header to
    // write.
    refresh_crash_copy();
}

BlackBox::~BlackBox() {
    if (!armed_here_) return;
    BlackBox* self = this;
    // Clears the pointer only if it still names this box. Once the handler has taken it, the
    // exchange fails and the signal actions are left alone.
    if (armed_.compare_exchange_strong(self, nullptr))
        for (int s : kCrashSignals) std::signal(s, SIG_DFL);
}

void BlackBox::refresh_crash_copy() {
    if (recording_.header_version() != header_version_) {
        header_version_ = recording_.header_version();
        const std::string header = recording_.header();
        // The new header goes into the buffer the handler is not using, and the index flips only
        // after bytes and size are in place. With buffer 0 in use, buffer 1 is filled and then
        // named, so a signal midway still finds the old header whole.
        const int spare = 1 - header_in_use_.load();
        const std::size_t n = std::min(header.size(), kHeaderBytes);
        std::memcpy(header_[spare].data(), header.data(), n);
        header_size_[spare] = n;
        header_in_use_.store(spare);
    }
    const std::string pending = recording_.pending_line();
    const std::size_t n = std::min(pending.size(), sizeof pending_);
    // The size is zero while the bytes change, so a signal during the copy leaves the pending line
    // out instead of writing a mix of two.
    pending_size_.store(0);
    std::memcpy(pending_, pending.data(), n);
    pending_size_.store(n);
}

void BlackBox::after_frame(Log& log, double game_time) {
    refresh_crash_copy();
    bool error = false;
    // Lines the log let go unread (more than it keeps, in one frame) are passed over.
    log_cursor_ = std::max(log_cursor_, log.first_kept_line());
    for (; log_cursor_ < log.line_count(); ++log_cursor_)
        if (log.line(log_cursor_).level == LogLevel::Error) error = true;
    // The starting value of -1e9 lets the first error through at once. After a write at 10.0 s, an
    // error at 10.5 s writes nothing and one at 11.0 s does.
    if (error && game_time - last_error_write_ >= 1.0) {
        last_error_write_ = game_time;
        write(log, "after an error line");
    }
}

bool BlackBox::write(Log& log, const std::string& why) {
    std::error_code ec;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(path_, ec))) {
        std::string cause;
        const std::string moved_to = set_aside(path_, {}, cause);
        if (moved_to.empty())
            log.warning("black box: " + path_ + " is a link and could not be moved aside (" + cause + ")");
        else
            log.warning("black box: " + path_ + " was a link, never written through; moved it to " + moved_to);
    }
    const std::string cause = write_whole_file(path_, recording_.text());
    const bool ok = cause.empty();
    if (ok)
        log.debug("black box: wrote the session to " + path_ + " (" + why + ")");
    else
        log.warning("black box: could not write " + path_ + " (" + why + "): " + cause);
    // Its own lines are no fault to write about.
    log_cursor_ = log.line_count();
    return ok;
}

void BlackBox::arm_for_crashes() {
    BlackBox* none = nullptr;
    // The first box to arm keeps the role. A later one returns with `armed_here_` false, so its
    // destructor leaves the signal actions alone.
    if (!armed_.compare_exchange_strong(none, this)) return;
    armed_here_ = true;
    struct sigaction action {};
    action.sa_handler = &BlackBox::on_crash_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    for (int s : kCrashSignals) sigaction(s, &action, nullptr);
}

// Only async-signal-safe calls from here on: open, write, fsync, close,
// rename, unlink, raise.
void BlackBox::on_crash_signal(int signal) {
    // Taking the pointer out means that another crash signal raised during the write finds no box
    // and goes straight to the raise.
    if (BlackBox* box = armed_.exchange(nullptr)) {
        const char* part = box->crash_part_.c_str();
        const int fd = ::open(part, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) {
            const int h = box->header_in_use_.load();
            const char* end = SessionRecording::kEndLine;
            bool whole = write_all(fd, box->header_[h].data(), box->header_size_[h]) &&
                         write_all(fd, box->recording_.steps().data(), box->recording_.steps().size()) &&
                         write_all(fd, box->pending_, box->pending_size_.load()) &&
                         write_all(fd, end, std::strlen(end)) && ::fsync(fd) == 0;
            // The close comes first in the expression so that it runs even after a failed write,
            // and its own failure also stops the rename.
            whole = ::close(fd) == 0 && whole;
            // The rename replaces a link in the box's place, never what it names.
            if (whole && ::rename(part, box->path_.c_str()) == 0)
                write_all(2, box->crash_message_.data(), box->crash_message_.size());
            else
                ::unlink(part);
        }
    }
    // SA_RESETHAND put the default action back: end as the signal would have.
    std::raise(signal);
}

}  // namespace wrapline
