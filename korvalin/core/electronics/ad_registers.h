#pragma once

#include <cstdint>

namespace korvalin {

// The registers holding the last A/D conversions of the two channels; the status view's thread and
// the signal strength thread both read them.
inline constexpr std::uint16_t kXAdRegister = 0x300;
inline constexpr std::uint16_t kYAdRegister = 0x200;

}  // namespace korvalin
