#pragma once
// Number-to-text rules for every number the program writes into files, boxes and labels.
//
// Rounding is half away from zero on the exact decimal value of the binary number, so a float
// handed in is printed by its double expansion (1.1f at 15 digits gives "1.10000002384186").
// The decimal separator is always a point.
//
// Non-finite values, which no well-formed input produces, come out as "NAN", "INF" and "-INF".
// A value that rounds to zero is written without a minus sign.

#include <cstdint>
#include <string>
#include <string_view>

namespace korvalin {

// Fixed notation with exactly `decimals` digits after the point (no point when 0), rounded to at
// most `precision` significant digits and at most `decimals` decimals.
// `precision` below 1 counts as 1; `decimals` is clamped to 0 ... kMaxFixedDecimals.
std::string FormatFixed(double value, int precision, int decimals);

// FormatFixed with the integer digits grouped in threes by `thousandsSeparator`.
// The separator is fixed to ",", not the locale's, because the decimal point is fixed to ".".
std::string FormatNumber(double value, int precision, int decimals,
                         std::string_view thousandsSeparator = ",");

// Shortest form of the value rounded to `precision` significant digits, without trailing zeros:
// fixed notation for decimal exponents -4 ... precision-1, otherwise "m.mmmE-x" / "m.mmmEx".
// `precision` is clamped to 1 ... kMaxSignificantDigits. The exponent has at least
// `exponentDigits` digits, padded with zeros ("1.5E-005" for 3); 0 or less: no padding.
std::string FormatGeneral(double value, int precision, int exponentDigits = 0);

// The fewest significant digits (15 to 17) that read back as the same double, as FormatGeneral
// writes them: what a file or a document meant for machines holds.
std::string FormatRoundTrip(double value);
// The same for a float (6 to 9 digits, read back by ParseFloat32): 312.4f is "312.4", not its
// double expansion.
std::string FormatRoundTripFloat32(float value);

// Signed decimal without grouping.
std::string FormatInteger(std::int64_t value);

// Upper-case hexadecimal padded with zeros to `digits`; a wider value keeps all its digits.
std::string FormatHex(std::uint64_t value, int digits);

inline constexpr int kMaxFixedDecimals = 400;      // beyond the smallest subnormal double
inline constexpr int kMaxSignificantDigits = 780;  // a double has at most 767 exact digits

}  // namespace korvalin
