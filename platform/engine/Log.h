#pragma once
// The engine log: levels, an optional echo to stderr, and a capture buffer tests read back.

#include <string>
#include <string_view>
#include <vector>

namespace rq {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
public:
    void Write(LogLevel level, std::string_view message);
    void Debug(std::string_view m) { Write(LogLevel::Debug, m); }
    void Info(std::string_view m) { Write(LogLevel::Info, m); }
    void Warning(std::string_view m) { Write(LogLevel::Warning, m); }
    void Error(std::string_view m) { Write(LogLevel::Error, m); }

    struct Line {
        LogLevel level;
        std::string text;
    };
    const std::vector<Line>& lines() const { return lines_; }
    bool Contains(std::string_view substring) const;
    int ErrorCount() const { return errors_; }
    void Clear();

    // Echo lines at or above this level to stderr (the game echoes; tests stay quiet). Turning
    // the echo on also prints what was logged before (start-up: a damaged save moved aside).
    void SetEcho(bool echo, LogLevel minimum = LogLevel::Info);
    // Keep at most this many lines so a long run does not grow without bound.
    void SetCapacity(size_t lines) { capacity_ = lines; }

private:
    std::vector<Line> lines_;
    size_t capacity_ = 100000;
    int errors_ = 0;
    bool echo_ = false;
    LogLevel echoMinimum_ = LogLevel::Info;
};

const char* LogLevelName(LogLevel level);

}  // namespace rq
