#pragma once
// The engine log: levels, an optional echo to stderr, and a capture buffer tests read back. The
// buffer keeps the newest lines only (a long run logs without end); whoever needs every line of a
// stretch of the run listens to `written`.

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Notification.h"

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
    void Clear();

    // Raised for every line, whether or not the buffer keeps it.
    Notification<const Line&> written;

    // Echo lines at or above this level to stderr (the game echoes; tests stay quiet). Turning
    // the echo on also prints what was logged before (start-up: a damaged save moved aside).
    void SetEcho(bool echo, LogLevel minimum = LogLevel::Info);
    // Keep at most this many lines so a long run does not grow without bound.
    static constexpr size_t kDefaultCapacity = 4000;
    void SetCapacity(size_t lines) { capacity_ = lines < 2 ? 2 : lines; }

private:
    std::vector<Line> lines_;
    size_t capacity_ = kDefaultCapacity;
    bool echo_ = false;
    LogLevel echoMinimum_ = LogLevel::Info;
};

const char* LogLevelName(LogLevel level);

}  // namespace rq
