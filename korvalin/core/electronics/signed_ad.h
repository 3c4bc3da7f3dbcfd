#pragma once
// An A/D word holds a 10-bit two's complement reading; flipping bit 9 and taking away 512
// turns it into -512 .. 511. Words loaded from data files may hold any 32-bit value, so the
// arithmetic is 64-bit: no word can overflow it.

#include <cmath>
#include <cstdint>

namespace korvalin {

constexpr std::int64_t SignedAd(std::int64_t word) {
    return (word ^ 0x200) - 512;
}

// The signal strength of one sample: the length of the vector of its two signals, in A/D units.
// In double: the squares of words loaded from a file overflow any integer type.
inline double SignalMagnitude(std::int64_t xWord, std::int64_t yWord) {
    const auto x = static_cast<double>(SignedAd(xWord));
    const auto y = static_cast<double>(SignedAd(yWord));
    return std::sqrt(x * x + y * y);
}

}  // namespace korvalin
