/*
 * Keeps log lines in a buffer, prints them to stderr while the echo is on, and hands each one to
 * the listeners of `written`.
 */
#include "platform/engine/Log.h"

#include <cstdio>

namespace rq {

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::SetEcho(bool echo, LogLevel minimum) {
    // Only a switch from off to on replays the buffer; a repeated call with the echo on just
    // changes the minimum.
    bool replay = echo && !echo_;
    echo_ = echo;
    echoMinimum_ = minimum;
    if (!replay) return;
    for (const Line& l : lines_)
        if (l.level >= minimum) std::fprintf(stderr, "[%s] %s\n", LogLevelName(l.level), l.text.c_str());
}

void Log::Write(LogLevel level, std::string_view message) {
    if (echo_ && level >= echoMinimum_) {
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(message.size()), message.data());
    }
    // Dropping half at once spares shifting the buffer on every write: at a capacity of 4000, the
    // next write drops the oldest 2000 and leaves 2001.
    if (lines_.size() >= capacity_) lines_.erase(lines_.begin(), lines_.begin() + static_cast<long>(capacity_ / 2));
    lines_.push_back({level, std::string(message)});
    written.Raise(lines_.back());
}

bool Log::Contains(std::string_view substring) const {
    for (const Line& l : lines_)
        if (l.text.find(substring) != std::string::npos) return true;
    return false;
}

void Log::Clear() { lines_.clear(); }

}  // namespace rq
