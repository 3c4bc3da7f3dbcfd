#include "core/text/decimal_rounding.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

#include "core/text/number_format.h"

namespace korvalin::detail {
namespace {

// Enough digits to decide almost every rounding; the rest take the exact expansion.
constexpr int kProbeDigits = 40;

// Correctly rounded `significant` digits of magnitude (> 0), unpacked from "d.ddde-xx".
RoundedDecimal Expand(double magnitude, int significant) {
    std::array<char, kMaxSignificantDigits + 16> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                      std::chars_format::scientific, significant - 1);
    const std::string_view text(buffer.data(),
                                static_cast<std::size_t>(result.ptr - buffer.data()));
    const std::size_t e = text.find('e');

    RoundedDecimal out;
    for (char c : text.substr(0, e)) {
        if (c != '.') {
            out.digits.push_back(c);
        }
    }
    std::string_view exponentText = text.substr(e + 1);
    if (!exponentText.empty() && exponentText.front() == '+') {
        exponentText.remove_prefix(1);
    }
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), out.exponent);
    return out;
}

// True when the digits from `keep` on read 5000...0: the probe cannot tell a tie from a value
// just below or above it.
bool TailLooksLikeHalf(const std::string& digits, int keep) {
    if (keep < 0 || keep >= static_cast<int>(digits.size())) {
        return false;
    }
    const auto first = digits.begin() + keep;
    return *first == '5' && std::all_of(first + 1, digits.end(), [](char c) { return c == '0'; });
}

RoundedDecimal KeepDigits(RoundedDecimal exact, int keep) {
    if (keep < 0) {
        return {};
    }
    if (keep >= static_cast<int>(exact.digits.size())) {
        return exact;
    }
    const bool roundUp = exact.digits[static_cast<std::size_t>(keep)] >= '5';
    exact.digits.resize(static_cast<std::size_t>(keep));
    if (!roundUp) {
        return exact.digits.empty() ? RoundedDecimal{} : exact;
    }
    // Carry through trailing nines; all nines become 1 followed by zeros one power higher.
    int i = keep - 1;
    while (i >= 0 && exact.digits[static_cast<std::size_t>(i)] == '9') {
        exact.digits[static_cast<std::size_t>(i)] = '0';
        --i;
    }
    if (i >= 0) {
        ++exact.digits[static_cast<std::size_t>(i)];
    } else {
        // Made whole, then its first digit set: "1" + std::string(...) draws a false
        // -Warray-bounds from GCC 12 in optimised builds.
        exact.digits.assign(static_cast<std::size_t>(std::max(keep - 1, 0)) + 1, '0');
        exact.digits.front() = '1';
        ++exact.exponent;
    }
    return exact;
}

}  // namespace

char RoundedDecimal::DigitAt(int power) const {
    const int index = exponent - power;
    if (index < 0 || index >= static_cast<int>(digits.size())) {
        return '0';
    }
    return digits[static_cast<std::size_t>(index)];
}

RoundedDecimal RoundHalfAwayFromZero(double magnitude,
                                     const std::function<int(int exponent)>& keepDigits) {
    if (magnitude == 0.0) {
        return {};
    }
    RoundedDecimal expansion = Expand(magnitude, kProbeDigits);
    int keep = keepDigits(expansion.exponent);
    if (keep >= kProbeDigits - 1 || TailLooksLikeHalf(expansion.digits, keep)) {
        expansion = Expand(magnitude, kMaxSignificantDigits);
        keep = keepDigits(expansion.exponent);
    }
    return KeepDigits(std::move(expansion), keep);
}

}  // namespace korvalin::detail
