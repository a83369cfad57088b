#pragma once
// Tiling noise for generated textures. Every function repeats after `period` lattice cells, so a
// texture sampled over one period wraps without a seam. Integer hashing keeps the output the same
// on every run and every machine.

#include <cstdint>

namespace rq::contentgen {

std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed);
// A value in [0, 1) from a hash.
float HashUnit(std::uint32_t x, std::uint32_t y, std::uint32_t seed);

// Smooth value noise in [0, 1] at (x, y) in cells, repeating every `period` cells.
float ValueNoise(float x, float y, int period, std::uint32_t seed);
// Fractal sum of value noise over `octaves`, each twice the frequency and half the weight,
// in [0, 1]; (u, v) in [0, 1) covers one period of the base frequency `cells`.
float Fbm(float u, float v, int cells, int octaves, std::uint32_t seed, float gain = 0.5f);

// Cellular noise on a repeating grid of `cells` jittered points: distance to the nearest and
// the second nearest point (in cells) and a random value of the nearest point's cell.
struct CellSample {
    float f1 = 0.f;
    float f2 = 0.f;
    float id = 0.f;
};
CellSample CellNoise(float u, float v, int cells, std::uint32_t seed);

}  // namespace rq::contentgen
