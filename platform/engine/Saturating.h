#pragma once
// Money and coin sums stop at the limits of the 32-bit values they are saved as, instead of
// wrapping round to a debt (2147483647 coins plus one must not read -2147483648).

#include <cmath>
#include <cstdint>
#include <limits>

namespace rq {

constexpr std::int32_t SaturatingAdd(std::int32_t a, std::int64_t b) {
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    // Both halves are clamped first so that the sum itself cannot overflow 64 bits.
    const std::int64_t sum = static_cast<std::int64_t>(a) + (b < lo - hi ? lo - hi : b > hi - lo ? hi - lo : b);
    return static_cast<std::int32_t>(sum < lo ? lo : sum > hi ? hi : sum);
}

// A whole number of coins from a float: rounded up, clamped, NaN as nothing.
inline std::int32_t SaturatingCeil(float v) {
    if (std::isnan(v)) return 0;
    const double up = std::ceil(static_cast<double>(v));
    if (up >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (up <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(up);
}

}  // namespace rq
