/*
 * Measures the time between successive calls on a steady clock, answering 1/60 second the first
 * time.
 */
#include "platform/engine/Time.h"

namespace rq {

double WallClock::NextFrameSeconds() {
    auto now = std::chrono::steady_clock::now();
    if (!started_) {
        started_ = true;
        last_ = now;
        return 1.0 / 60.0;
    }
    double s = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return s;
}

}  // namespace rq
