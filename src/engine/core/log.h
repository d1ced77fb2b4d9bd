#pragma once
// One log for the whole app: debug, warning and error lines with the game
// time and frame they were written at, fanned out to sinks. Any thread may
// write; a line from another thread waits, whole, for step 1 of the next frame
// and carries the time and frame it was handed over in.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <string_view>
#include <vector>

namespace wrapline {

enum class LogLevel { Debug, Warning, Error };

struct LogLine {
    double time = 0;      // game time in seconds
    int64_t frame = 0;    // frame number
    LogLevel level = LogLevel::Debug;
    std::string text;
};

// "  12.350s f741  TEXT": the shape every sink prints.
std::string format_log_line(const LogLine& line);

// A text from outside (a path, an address) in double quotes for a log line,
// with quotes, backslashes and control characters escaped, so it can neither
// end the line nor pass for another one.
std::string quoted_for_log(std::string_view text);

// A line's text is kept to this many bytes: a 16 MB answer written whole
// would be one 16 MB line in every sink.
inline constexpr size_t kLongestLogText = 4096;
// `text`, or its first kLongestLogText bytes (whole characters) and
// " ... [cut: N bytes in all]".
std::string cut_log_text(const std::string& text);

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(const LogLine& line) = 0;
};

// Writes come from any thread; everything else is for the main thread.
class Log {
public:
    // The thread that makes the log (the runtime's) is its main thread.
    Log() : main_thread_(std::this_thread::get_id()) {}
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void add_sink(std::unique_ptr<LogSink> sink);
    // Where time and frame come from; unset, lines carry zeros.
    void set_clock(std::function<double()> time, std::function<int64_t()> frame);

    void debug(const std::string& text) { write(LogLevel::Debug, text); }
    void warning(const std::string& text) { write(LogLevel::Warning, text); }
    void error(const std::string& text) { write(LogLevel::Error, text); }
    // Any thread: the main thread's lines go out at once, the others' wait for
    // `hand_over_lines`.
    void write(LogLevel level, const std::string& text);
    // Step 1: the other threads' lines since the last call, in write order,
    // stamped with the time and frame of now.
    void hand_over_lines();

    // The lines kept in memory (the memory sink, always on): every line
    // written so far unless a limit or a reader let older ones go.
    const std::vector<LogLine>& lines() const { return lines_; }
    // Line numbers count every line ever written, the forgotten ones too, so a
    // reader's cursor stays valid while older lines go.
    size_t line_count() const { return first_kept_ + lines_.size(); }
    size_t first_kept_line() const { return first_kept_; }
    // Line number `n`, which must be kept (first_kept_line() <= n < line_count()).
    const LogLine& line(size_t n) const { return lines_[n - first_kept_]; }
    // Keep at least the last `n` lines and at most about twice as many; 0
    // keeps every line. A long session then holds a few pages of log, not
    // all of it.
    void set_kept_lines(size_t n);
    // A reader done with the lines before number `n` lets them go. They go in
    // batches, so lines() may still hold some of them for a while.
    void forget_lines_before(size_t n);

private:
    struct Waiting {
        LogLevel level;
        std::string text;
    };
    void emit(LogLevel level, std::string text);
    void drop_front(size_t count);

    const std::thread::id main_thread_;
    std::mutex waiting_mutex_;
    std::vector<Waiting> waiting_;  // other threads' lines, in write order
    std::vector<std::unique_ptr<LogSink>> sinks_;
    std::vector<LogLine> lines_;
    size_t first_kept_ = 0;  // the number of lines_[0]
    size_t kept_lines_ = 0;  // 0: no limit
    std::function<double()> time_;
    std::function<int64_t()> frame_;
};

class StreamSink : public LogSink {
public:
    explicit StreamSink(std::FILE* stream) : stream_(stream) {}
    void write(const LogLine& line) override;

private:
    std::FILE* stream_;
};

class FileSink : public LogSink {
public:
    explicit FileSink(const std::string& path);
    ~FileSink() override;
    void write(const LogLine& line) override;
    bool ok() const { return file_ != nullptr; }

private:
    std::FILE* file_ = nullptr;
};

}  // namespace wrapline
