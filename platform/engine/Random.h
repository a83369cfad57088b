#pragma once
// The shared random source of a world; seedable so runs can be repeated (--seed).

#include <cstdint>
#include <random>

namespace rq {

class Random {
public:
    explicit Random(uint64_t seed = 12345) : engine_(seed) {}
    void Seed(uint64_t seed) { engine_.seed(seed); }
    // A float in [min, max]: both ends can come out.
    float Range(float min, float max);
    // An integer in [min, max): the upper end is excluded; returns min when max <= min.
    int Range(int min, int max);
    // A float in [0, 1].
    float Value() { return Range(0.f, 1.f); }

private:
    std::mt19937_64 engine_;
};

}  // namespace rq
