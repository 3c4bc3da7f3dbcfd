// The hardware position counter: a fixed number of counts per signal period, moved in steps of
// the interpolation, wrapped to the counter's width as two's complement.
#pragma once

#include <cstdint>

namespace korvalin::sim {

// depth is the interpolation register (factor minus 1). The count moves in steps of
// countsPerPeriod / factor, rounded up so that the host's floor(count * factor / countsPerPeriod)
// gives back the step exactly.
std::int64_t interpolatedCount(double periods, int countsPerPeriod, int depth);

// The low `bits` bits of the count (the host sign-extends them).
std::uint32_t wrapCount(std::int64_t count, int bits);

}  // namespace korvalin::sim
