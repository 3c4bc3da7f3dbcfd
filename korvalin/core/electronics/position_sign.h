#pragma once
// The position word carries 27 bits of count for electronics type code 0 and 28 bits for every
// other model; the bits above are not part of the count.

#include <cstdint>

namespace korvalin {

constexpr std::int32_t ExtendPositionSign(std::int32_t word, std::uint8_t typeCode) {
    const int unusedBits = typeCode == 0 ? 5 : 4;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(word) << unusedBits) >> unusedBits;
}

}  // namespace korvalin
