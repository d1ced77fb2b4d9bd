/*
 * Cuts and stamps log text, then fans it out to the sinks. On the main thread write() goes
 * straight to emit(), which reads the clock, calls the sinks and keeps the line; text from other
 * threads waits in waiting_ until hand_over_lines() emits it. The mutex guards waiting_ alone, so
 * sinks, clock and kept lines belong to the main thread. drop_front() moves first_kept_ along with
 * lines_, which keeps line numbers valid.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>

namespace wrapline {

std::string format_log_line(const LogLine& line) {
    char prefix[64];
    std::snprintf(prefix, sizeof prefix, "%8.3fs f%lld  ", line.time,
                  static_cast<long long>(line.frame));
    std::string out = prefix;
    if (line.level == LogLevel::Warning) out += "warning: ";
    if (line.level == LogLevel::Error) out += "error: ";
    out += line.text;
    return out;
}

std::string quoted_for_log(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass the < 0x20
        // test; unsigned, they go through unescaped.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

void Log::add_sink(std::unique_ptr<LogSink> sink) { sinks_.push_back(std::move(sink)); }

void Log::set_clock(std::function<double()> time, std::function<int64_t()> frame) {
    time_ = std::move(time);
    frame_ = std::move(frame);
}

std::string cut_log_text(const std::string& text) {
    if (text.size() <= kLongestLogText) return text;
    // Cut on a character's first byte, so the kept part stays UTF-8.
    size_t end = kLongestLogText;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    // With a three-byte character on bytes 4095 to 4097, end steps back from 4096 to 4095. The
    // note comes on top of the limit.
    return text.substr(0, end) + " ... [cut: " + std::to_string(text.size()) + " bytes in all]";
}

void Log::write(LogLevel level, const std::string& text) {
    if (std::this_thread::get_id() == main_thread_) {
        emit(level, cut_log_text(text));
        return;
    }
    std::string kept = cut_log_text(text);
    std::lock_guard lock(waiting_mutex_);
    waiting_.push_back({level, std::move(kept)});
}

void Log::hand_over_lines() {
    std::vector<Waiting> batch;
    {
        // Held for the swap only, so slow sinks never block a writing thread.
        std::lock_guard lock(waiting_mutex_);
        batch.swap(waiting_);
    }
    for (auto& w : batch) emit(w.level, std::move(w.text));
}

void Log::emit(LogLevel level, std::string text) {
    LogLine line{time_ ? time_() : 0.0, frame_ ? frame_() : 0, level, std::move(text)};
    for (auto& sink : sinks_) sink->write(line);
    // Moved last, as the sinks read it first. With a limit of 100, the 200th held line drops the
    // oldest 100.
    lines_.push_back(std::move(line));
    // Dropping only once twice the limit is held keeps the erase cost at one
    // move per line written.
    if (kept_lines_ != 0 && lines_.size() >= 2 * kept_lines_) drop_front(lines_.size() - kept_lines_);
}

void Log::set_kept_lines(size_t n) {
    kept_lines_ = n;
    if (n != 0 && lines_.size() > n) drop_front(lines_.size() - n);
}

void Log::forget_lines_before(size_t n) {
    if (n <= first_kept_) return;
    // A number past the end counts as the end. With 30 lines held from number 10, n = 20 drops
    // nothing (2 * 10 < 30), n = 25 drops 15.
    const size_t count = std::min(n, line_count()) - first_kept_;
    // As for the limit: a batch at least as long as what stays.
    if (2 * count >= lines_.size()) drop_front(count);
}

void Log::drop_front(size_t count) {
    lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(count));
    first_kept_ += count;
}

void StreamSink::write(const LogLine& line) {
    std::fprintf(stream_, "%s\n", format_log_line(line).c_str());
    std::fflush(stream_);
}

FileSink::FileSink(const std::string& path) : file_(std::fopen(path.c_str(), "a")) {}

FileSink::~FileSink() {
    if (file_) std::fclose(file_);
}

void FileSink::write(const LogLine& line) {
    if (!file_) return;
    std::fprintf(file_, "%s\n", format_log_line(line).c_str());
    // Flushed per line, so a crash of the process loses no line already written.
    std::fflush(file_);
}

}  // namespace wrapline
