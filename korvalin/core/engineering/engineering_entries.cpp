/*
 * Turns typed hexadecimal text into numbers, or into nothing when a character or the length is
 * wrong. Both public checks share one digit loop and differ only in the lengths they admit.
 */
#include "core/engineering/engineering_entries.h"

namespace korvalin {
namespace {

constexpr std::size_t kEntryWordDigits = 4;

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return std::nullopt;
}

// Every character a hexadecimal digit; at most four of them, so the value fits a word.
std::optional<std::int32_t> HexDigits(std::string_view text) {
    if (text.empty() || text.size() > kEntryWordDigits) {
        return std::nullopt;
    }
    std::int32_t value = 0;
    for (const char c : text) {
        const std::optional<int> digit = HexDigit(c);
        if (!digit) {
            return std::nullopt;
        }
        // The first digit ends up most significant: "1F" gives 1, then 1 * 16 + 15 = 31.
        value = value * 16 + *digit;
    }
    return value;
}

}  // namespace

std::optional<std::uint16_t> RegisterWordOf(std::string_view text) {
    // HexDigits alone would also take shorter text, such as "1F".
    if (text.size() != kEntryWordDigits) {
        return std::nullopt;
    }
    const std::optional<std::int32_t> value = HexDigits(text);
    if (!value) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(*value);
}

std::optional<std::int32_t> HexValueOf(std::string_view text) {
    return HexDigits(text);
}

}  // namespace korvalin
