/*
 * Derives noise from one integer hash of lattice coordinates and a seed. A position is split into
 * cell and fraction, the cell is wrapped into the period and hashed, and the results are blended
 * or compared. Fbm layers ValueNoise; CellNoise measures distances to hashed points. No state is
 * kept, so calls may come in any order.
 */
#include "tools/contentgen/Noise.h"

#include <cmath>

namespace rq::contentgen {

namespace {

// C++ `%` keeps the dividend's sign, so -1 % 8 is -1; adding the period gives 7, the cell across
// the seam. The period must be positive.
int Wrap(int i, int period) {
    const int m = i % period;
    return m < 0 ? m + period : m;
}

float Smooth(float t) { return t * t * (3.f - 2.f * t); }

}  // namespace

std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return h;
}

float HashUnit(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    // Dropping 8 bits leaves 24, which a float holds exactly, so the largest result is 16777215 /
    // 16777216 and never rounds up to 1.
    return static_cast<float>(Hash(x, y, seed) >> 8) / 16777216.f;
}

float ValueNoise(float x, float y, int period, std::uint32_t seed) {
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const float tx = Smooth(x - fx), ty = Smooth(y - fy);
    const auto corner = [&](int dx, int dy) {
        return HashUnit(static_cast<std::uint32_t>(Wrap(ix + dx, period)),
                        static_cast<std::uint32_t>(Wrap(iy + dy, period)), seed);
    };
    const float a = corner(0, 0), b = corner(1, 0), c = corner(0, 1), d = corner(1, 1);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float Fbm(float u, float v, int cells, int octaves, std::uint32_t seed, float gain) {
    float sum = 0.f, weight = 1.f, total = 0.f;
    int period = cells;
    for (int o = 0; o < octaves; ++o) {
        sum += ValueNoise(u * period, v * period, period, seed + static_cast<std::uint32_t>(o) * 101u) * weight;
        total += weight;
        weight *= gain;
        // Period and frequency double together, so each octave still closes at u = 1.
        period *= 2;
    }
    return sum / total;
}

CellSample CellNoise(float u, float v, int cells, std::uint32_t seed) {
    const float x = u * cells, y = v * cells;
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    CellSample s;
    s.f1 = s.f2 = 1e9f;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int cx = ix + dx, cy = iy + dy;
            const auto hx = static_cast<std::uint32_t>(Wrap(cx, cells));
            const auto hy = static_cast<std::uint32_t>(Wrap(cy, cells));
            // The hash takes the wrapped cell but the position keeps the unwrapped one, so a point
            // across the seam is measured at its near copy.
            const float px = cx + HashUnit(hx, hy, seed);
            const float py = cy + HashUnit(hx, hy, seed + 17u);
            const float d = std::sqrt((px - x) * (px - x) + (py - y) * (py - y));
            if (d < s.f1) {
                s.f2 = s.f1;
                s.f1 = d;
                s.id = HashUnit(hx, hy, seed + 31u);
            } else if (d < s.f2) {
                s.f2 = d;
            }
        }
    }
    return s;
}

}  // namespace rq::contentgen
