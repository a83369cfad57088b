#include "platform/engine/Random.h"

namespace rq {

float Random::Range(float min, float max) {
    if (max < min) std::swap(min, max);
    // Draw from a closed grid of 2^24 + 1 steps so both ends are reachable.
    constexpr uint32_t kSteps = 1u << 24;
    std::uniform_int_distribution<uint32_t> d(0, kSteps);
    float t = static_cast<float>(d(engine_)) / static_cast<float>(kSteps);
    return min + (max - min) * t;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    std::uniform_int_distribution<int> d(min, max - 1);
    return d(engine_);
}

}  // namespace rq
