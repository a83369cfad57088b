#pragma once
// Short messages shown at the bottom of the screen for a moment (a phone's toasts). The queue is
// plain data; the GUI pass draws the current one, and every toast is kept for tests to read.

#include <deque>
#include <string>
#include <vector>

namespace rq {

class Toasts {
public:
    static constexpr double kSeconds = 2.0;  // a short toast
    // Shows `text` after those already waiting; `now` is the frame clock.
    void Show(std::string text, double now);
    // The toast on screen at `now`, or null.
    const std::string* Current(double now);
    // Every toast of the run, oldest first (the last 200).
    const std::deque<std::string>& shown() const { return shown_; }

private:
    struct Entry {
        std::string text;
        double until = -1.0;  // set when it reaches the screen
    };
    std::deque<Entry> queue_;
    std::deque<std::string> shown_;
};

}  // namespace rq
