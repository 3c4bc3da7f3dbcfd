#pragma once
// Strict text-to-number conversion for numbers typed by the user or read from files.
//
// Blanks (space, tab) around the number are ignored; anything else that is not part of the
// number, empty text and values out of the type's range give std::nullopt. Nothing throws.

#include <cstdint>
#include <optional>
#include <string_view>

namespace korvalin {

// Optional sign, digits with at most one point (".5" and "5." count), optional exponent
// "e"/"E" with optional sign. No hexadecimal, "inf" or "nan". Values that overflow, and
// non-zero values too small even for a subnormal, are refused.
std::optional<double> ParseReal(std::string_view text);

// As ParseReal, rounded once to single precision; refused outside the float range.
std::optional<float> ParseFloat32(std::string_view text);

// Optional "+" or "-", then decimal digits only.
std::optional<std::int32_t> ParseInt32(std::string_view text);

// Decimal digits only, no sign.
std::optional<std::uint32_t> ParseUInt32(std::string_view text);

}  // namespace korvalin
