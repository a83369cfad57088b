#pragma once
// A world with real web requests and short limits, stepped until its requests are done.

#include <chrono>
#include <memory>
#include <thread>

#include "platform/engine/World.h"
#include "platform/net/CurlNetBackend.h"
#include "platform/net/NetService.h"

namespace rq::test {

// Short enough that the slow routes (5 s and more) run out, long enough that a loaded machine
// still answers the quick routes within it: with 1 s a busy test run saw 404s end as time-outs.
inline NetLimits ShortLimits() {
    NetLimits l;
    l.connectSeconds = 2.5;
    l.documentSeconds = 2.5;
    l.pictureSeconds = 2.5;
    return l;
}

inline NetService& InstallCurl(World& world, NetLimits limits = ShortLimits()) {
    return world.SetService<NetService>(
        std::make_unique<NetService>(world, std::make_unique<CurlNetBackend>(), limits));
}

// Steps the world until `done` holds; false when it never did within `wallSeconds` (a hang guard,
// far above every limit under test).
template <class Pred>
bool StepUntil(World& world, Pred done, double wallSeconds = 20.0) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        world.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace rq::test
