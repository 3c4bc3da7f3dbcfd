#include "core/text/number_format.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/text/decimal_rounding.h"
#include "core/text/number_parse.h"

namespace korvalin {
namespace {

using detail::RoundedDecimal;

// Has to run before the rounding step, which accepts finite magnitudes only. The sign of a NaN is
// ignored.
std::optional<std::string> NonFiniteText(double value) {
    if (std::isnan(value)) {
        return "NAN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-INF" : "INF";
    }
    return std::nullopt;
}

std::string GroupThousands(const std::string& integerDigits, std::string_view separator) {
    std::string grouped;
    const std::size_t count = integerDigits.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A separator goes in where the digits still to come fill whole groups: "1234567" gets one
        // before index 1 (6 left) and index 4 (3 left), giving "1,234,567". The test on i keeps
        // "123456" from starting with one.
        if (i > 0 && (count - i) % 3 == 0) {
            grouped += separator;
        }
        grouped += integerDigits[i];
    }
    return grouped;
}

std::string FixedText(double value, int precision, int decimals, std::string_view separator) {
    if (auto text = NonFiniteText(value)) {
        return *text;
    }
    precision = std::max(precision, 1);
    decimals = std::clamp(decimals, 0, kMaxFixedDecimals);
    // The tighter limit wins. 1234.5 has exponent 3, so with 15 digits and 0 decimals it keeps
    // min(15, 4) = 4 digits and becomes "1235". The second term also bounds a huge `precision`,
    // which is why that has no upper clamp here.
    const RoundedDecimal rounded = detail::RoundHalfAwayFromZero(
        std::fabs(value),
        [&](int exponent) { return std::min(precision, exponent + 1 + decimals); });

    std::string integerDigits;
    // Starting no lower than power 0 gives values below 1 their leading "0". Positions past the
    // kept digits read as '0', so 123456 at precision 3 comes out as "123000".
    for (int power = std::max(rounded.exponent, 0); power >= 0; --power) {
        integerDigits += rounded.DigitAt(power);
    }
    // signbit is also true for -0.0 and for small negatives that were rounded away, such as -0.001
    // at 2 decimals, hence the second test.
    std::string text = (std::signbit(value) && !rounded.IsZero()) ? "-" : "";
    text += GroupThousands(integerDigits, separator);
    if (decimals > 0) {
        text += '.';
        for (int power = -1; power >= -decimals; --power) {
            text += rounded.DigitAt(power);
        }
    }
    return text;
}

// "-" before a negative exponent, then its digits padded with zeros to `minimumDigits`.
std::string ExponentText(int exponent, int minimumDigits) {
    std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    // Compared as int: a negative minimum converted to unsigned would become huge and ask for
    // endless padding.
    if (static_cast<int>(digits.size()) < minimumDigits) {
        digits.insert(0, static_cast<std::size_t>(minimumDigits) - digits.size(), '0');
    }
    return (exponent < 0 ? "-" : "") + digits;
}

}  // namespace

std::string FormatFixed(double value, int precision, int decimals) {
    return FixedText(value, precision, decimals, "");
}

std::string FormatNumber(double value, int precision, int decimals,
                         std::string_view thousandsSeparator) {
    return FixedText(value, precision, decimals, thousandsSeparator);
}

std::string FormatGeneral(double value, int precision, int exponentDigits) {
    if (auto text = NonFiniteText(value)) {
        return *text;
    }
    precision = std::clamp(precision, 1, kMaxSignificantDigits);
    RoundedDecimal rounded =
        detail::RoundHalfAwayFromZero(std::fabs(value), [&](int) { return precision; });
    // Must come before the loop below, which calls back() without checking for an empty string and
    // relies on meeting a non-zero digit.
    if (rounded.IsZero()) {
        return "0";
    }
    while (rounded.digits.back() == '0') {
        rounded.digits.pop_back();
    }
    const std::string& digits = rounded.digits;
    const int exponent = rounded.exponent;
    std::string text = std::signbit(value) ? "-" : "";

    // Uses the exponent after rounding: 999999.5 at precision 6 rounds up to exponent 6, which is
    // no longer below the precision, and is written "1E6".
    if (exponent < -4 || exponent >= precision) {
        text += digits.front();
        if (digits.size() > 1) {
            text += '.';
            text.append(digits, 1);
        }
        return text + "E" + ExponentText(exponent, exponentDigits);
    }
    // The first digit stands at place -exponent after the point, so one zero fewer goes before it:
    // 0.00012 has exponent -4 and gets three.
    if (exponent < 0) {
        return text + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    // Trailing zeros stripped above come back through DigitAt where they hold a place: 1200 is
    // kept as "12" with exponent 3 and still prints four digits.
    for (int power = exponent; power >= 0; --power) {
        text += rounded.DigitAt(power);
    }
    if (static_cast<int>(digits.size()) > exponent + 1) {
        text += '.';
        text.append(digits, static_cast<std::size_t>(exponent + 1));
    }
    return text;
}

std::string FormatRoundTrip(double value) {
    constexpr int kFewestRoundTripDigits = 15;
    constexpr int kEveryRoundTripDigit = 17;
    for (int digits = kFewestRoundTripDigits; digits < kEveryRoundTripDigit; ++digits) {
        std::string text = FormatGeneral(value, digits);
        if (ParseReal(text) == value) {
            return text;
        }
    }
    return FormatGeneral(value, kEveryRoundTripDigit);
}

std::string FormatRoundTripFloat32(float value) {
    constexpr int kFewestFloatDigits = 6;
    constexpr int kEveryFloatDigit = 9;
    for (int digits = kFewestFloatDigits; digits < kEveryFloatDigit; ++digits) {
        std::string text = FormatGeneral(value, digits);
        if (ParseFloat32(text) == value) {
            return text;
        }
    }
    return FormatGeneral(value, kEveryFloatDigit);
}

std::string FormatInteger(std::int64_t value) {
    return std::to_string(value);
}

std::string FormatHex(std::uint64_t value, int digits) {
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    std::string text;
    // The body runs at least once, so that 0 gives "0" rather than empty text.
    do {
        text.insert(text.begin(), kHexDigits[value & 0xF]);
        value >>= 4;
    } while (value != 0);
    if (static_cast<int>(text.size()) < digits) {
        text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
    }
    return text;
}

}  // namespace korvalin
