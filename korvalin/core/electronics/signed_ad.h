#pragma once
// An A/D word holds a 10-bit two's complement reading; flipping bit 9 and taking away 512
// turns it into -512 .. 511. Words loaded from data files may hold any 32-bit value, so the
// arithmetic is 64-bit: no word can overflow it.

#include <cstdint>

namespace korvalin {

constexpr std::int64_t SignedAd(std::int64_t word) {
    return (word ^ 0x200) - 512;
}

}  // namespace korvalin
