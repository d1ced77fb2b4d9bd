#pragma once
// One log for the whole app: debug, warning and error lines with the game
// time and frame they were written at, fanned out to sinks.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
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

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(const LogLine& line) = 0;
};

class Log {
public:
    void add_sink(std::unique_ptr<LogSink> sink);
    // Where time and frame come from; unset, lines carry zeros.
    void set_clock(std::function<double()> time, std::function<int64_t()> frame);

    void debug(const std::string& text) { write(LogLevel::Debug, text); }
    void warning(const std::string& text) { write(LogLevel::Warning, text); }
    void error(const std::string& text) { write(LogLevel::Error, text); }
    void write(LogLevel level, const std::string& text);

    // Every line written so far (the memory sink, always on).
    const std::vector<LogLine>& lines() const { return lines_; }

private:
    std::vector<std::unique_ptr<LogSink>> sinks_;
    std::vector<LogLine> lines_;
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
