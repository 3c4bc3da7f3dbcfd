/*
 * Places a head position on the counter's step grid, rounding down for negative positions too, and
 * then masks the count to the counter's width.
 */
#include "position_counter.h"

#include <algorithm>
#include <cmath>

namespace korvalin::sim {

namespace {

std::int64_t ceilDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && ((a > 0) == (b > 0))) ? q + 1 : q;
}

}  // namespace

std::int64_t interpolatedCount(double periods, int countsPerPeriod, int depth) {
    const std::int64_t factor = std::clamp(depth + 1, 1, countsPerPeriod);
    const auto steps = static_cast<std::int64_t>(std::floor(periods * static_cast<double>(factor)));
    // With 4096 counts and depth 2 the factor is 3: 0.5 periods is step 1, count 1366. Truncating
    // to 1365 would read back as step 0.
    return ceilDiv(steps * countsPerPeriod, factor);
}

std::uint32_t wrapCount(std::int64_t count, int bits) {
    const std::uint64_t mask = (std::uint64_t{1} << bits) - 1;
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(count) & mask);
}

}  // namespace korvalin::sim
