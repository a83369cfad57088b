/*
 * Gives each frame's length as the steady-clock time since the previous call, sleeping first until
 * the shortest frame has passed.
 */
#include "platform/engine/Time.h"

#include <thread>

namespace rq {

double WallClock::NextFrameSeconds() {
    auto now = std::chrono::steady_clock::now();
    if (!started_) {
        started_ = true;
        last_ = now;
        return shortest_ > 0.0 ? shortest_ : 1.0 / 60.0;
    }
    if (shortest_ > 0.0)
        std::this_thread::sleep_until(last_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                  std::chrono::duration<double>(shortest_)));
    // Read again, as the sleep has made the first reading stale.
    now = std::chrono::steady_clock::now();
    double s = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return s;
}

}  // namespace rq
