#pragma once
// Frame time of a world. Frame lengths come from a clock: the wall clock in the game,
// a fixed step in tests and scenarios so runs repeat exactly.

#include <chrono>
#include <cstdint>

namespace rq {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since the previous call (the first call returns the first frame's length).
    virtual double NextFrameSeconds() = 0;
};

class FixedClock : public Clock {
public:
    explicit FixedClock(double step = 1.0 / 60.0) : step_(step) {}
    double NextFrameSeconds() override { return step_; }
    void SetStep(double step) { step_ = step; }

private:
    double step_;
};

// Frames last as long as they take. With a shortest frame, a frame that ends sooner waits out
// the rest, so an unpaced loop (headless, a scenario, a window without vsync) keeps to that
// rate instead of spinning a core.
class WallClock : public Clock {
public:
    explicit WallClock(double shortestFrameSeconds = 0.0) : shortest_(shortestFrameSeconds) {}
    double NextFrameSeconds() override;

private:
    double shortest_;
    std::chrono::steady_clock::time_point last_{};
    bool started_ = false;
};

struct Time {
    static constexpr float kFixedStep = 0.02f;
    // Longest frame the loop accepts: a stall (debugger, window drag) must not explode the fixed steps.
    static constexpr double kMaxFrame = 0.25;

    float deltaTime = 0.f;          // scaled frame time (fixed step length inside FixedUpdate)
    float unscaledDeltaTime = 0.f;  // frame time before the time scale
    float fixedDeltaTime = kFixedStep;
    float timeScale = 1.f;
    double time = 0.0;                  // scaled seconds since start
    double unscaledTime = 0.0;          // frame-clock seconds since start
    double realtimeSinceStartup = 0.0;  // same clock, kept apart for readability of game code
    double fixedTime = 0.0;
    int64_t frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace rq
