#pragma once
// An A/D word holds a 10-bit two's complement reading; flipping bit 9 and taking away 512
// turns it into -512 .. 511.

#include <cstdint>

namespace korvalin {

constexpr std::int32_t SignedAd(std::int32_t word) {
    return (word ^ 0x200) - 512;
}

}  // namespace korvalin
