/*
 * Checks the syntax of the trimmed text first and converts it with std::from_chars second. The
 * check decides which spellings count as a number; the conversion then settles whether the value
 * fits the type. The helpers that skip characters shorten the view they are given, so callers pass
 * a copy when they still need the whole text.
 */
#include "core/text/number_parse.h"

#include <charconv>
#include <system_error>

#include "core/text/text_lines.h"

namespace korvalin {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Removes a leading run of digits and returns how many there were.
std::size_t SkipDigits(std::string_view& text) {
    std::size_t count = 0;
    while (count < text.size() && IsDigit(text[count])) {
        ++count;
    }
    text.remove_prefix(count);
    return count;
}

bool SkipSign(std::string_view& text) {
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        text.remove_prefix(1);
        return true;
    }
    return false;
}

// Checks the real-number grammar; std::from_chars alone would take "inf", "nan" and prefixes.
bool IsRealSyntax(std::string_view text) {
    SkipSign(text);
    std::size_t mantissaDigits = SkipDigits(text);
    if (!text.empty() && text.front() == '.') {
        text.remove_prefix(1);
        mantissaDigits += SkipDigits(text);
    }
    // Digits on either side of the point will do, but "." or "e5" has none and is refused.
    if (mantissaDigits == 0) {
        return false;
    }
    if (!text.empty() && (text.front() == 'e' || text.front() == 'E')) {
        text.remove_prefix(1);
        SkipSign(text);
        if (SkipDigits(text) == 0) {
            return false;
        }
    }
    // Leftovers mean a malformed number: "1.2.3" stops with ".3" remaining.
    return text.empty();
}

// from_chars takes "-" but not "+"; the sign has been checked already.
std::string_view DropPlus(std::string_view text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    return text;
}

template <typename Number>
std::optional<Number> ConvertWhole(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // An out-of-range value is reported through `error`, so "2147483648" is refused as an int32.
    // The end test refuses a conversion that stopped early.
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

template <typename Real>
std::optional<Real> ParseRealAs(std::string_view text) {
    text = TrimBlanks(text);
    if (!IsRealSyntax(text)) {
        return std::nullopt;
    }
    return ConvertWhole<Real>(DropPlus(text));
}

bool AllDigits(std::string_view text) {
    // The order matters: SkipDigits shortens the local view, and the last test then sees what was
    // left, such as "a" from "12a".
    return !text.empty() && SkipDigits(text) > 0 && text.empty();
}

}  // namespace

std::optional<double> ParseReal(std::string_view text) {
    return ParseRealAs<double>(text);
}

std::optional<float> ParseFloat32(std::string_view text) {
    return ParseRealAs<float>(text);
}

std::optional<std::int32_t> ParseInt32(std::string_view text) {
    text = TrimBlanks(text);
    std::string_view digits = text;
    // Skips the sign on a copy, since from_chars needs the "-" in `text`. Requiring digits right
    // after one sign also refuses "+-5", which DropPlus would otherwise turn into a valid "-5".
    SkipSign(digits);
    if (!AllDigits(digits)) {
        return std::nullopt;
    }
    return ConvertWhole<std::int32_t>(DropPlus(text));
}

std::optional<std::uint32_t> ParseUInt32(std::string_view text) {
    text = TrimBlanks(text);
    if (!AllDigits(text)) {
        return std::nullopt;
    }
    return ConvertWhole<std::uint32_t>(text);
}

}  // namespace korvalin
