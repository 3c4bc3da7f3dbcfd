#pragma once
// Decimal digits of a double rounded half away from zero, the shared step of the formatters.

#include <functional>
#include <string>

namespace korvalin::detail {

// A non-negative decimal d0.d1d2... x 10^exponent; no digits means zero.
struct RoundedDecimal {
    std::string digits;
    int exponent = 0;

    bool IsZero() const { return digits.empty(); }
    // The digit standing for 10^power, '0' outside the kept digits.
    char DigitAt(int power) const;
};

// Rounds `magnitude` (finite, >= 0) half away from zero to keepDigits(exponent) significant
// digits, where exponent is the decimal exponent of the unrounded value. The count may be zero
// or negative, which rounds to whole powers of ten above the first digit.
RoundedDecimal RoundHalfAwayFromZero(double magnitude,
                                     const std::function<int(int exponent)>& keepDigits);

}  // namespace korvalin::detail
