#pragma once
// The checks of what the engineering window's write boxes hold. A box that fails its check
// sends nothing; the window shows kInvalidRegisterData.

#include <cstdint>
#include <optional>
#include <string_view>

namespace korvalin {

inline constexpr std::string_view kInvalidRegisterData = "Invalid Register Data input.";

// "Write Register": exactly four hexadecimal digits (either case) and nothing else; no sign,
// blank or "0x".
std::optional<std::uint16_t> RegisterWordOf(std::string_view text);

// The interpolation depth and frequency/state boxes: one to four hexadecimal digits and
// nothing else.
std::optional<std::int32_t> HexValueOf(std::string_view text);

}  // namespace korvalin
