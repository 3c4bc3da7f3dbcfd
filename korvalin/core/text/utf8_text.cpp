#include "core/text/utf8_text.h"

#include <cstddef>
#include <cstdint>

namespace korvalin {
namespace {

// What a lead byte promises: how many continuation bytes follow, and the range the first of them
// must lie in (narrower than 80 ... BF where a wider one would be overlong, a surrogate or
// beyond U+10FFFF).
struct Utf8Lead {
    std::size_t continuations = 0;
    std::uint8_t firstLow = 0x80;
    std::uint8_t firstHigh = 0xBF;
};

// Nothing for a byte that cannot begin a character.
bool Utf8LeadOf(std::uint8_t byte, Utf8Lead& lead) {
    if (byte >= 0xC2 && byte <= 0xDF) {
        lead = {1, 0x80, 0xBF};
    } else if (byte == 0xE0) {
        lead = {2, 0xA0, 0xBF};
    } else if (byte == 0xED) {
        lead = {2, 0x80, 0x9F};
    } else if (byte >= 0xE1 && byte <= 0xEF) {
        lead = {2, 0x80, 0xBF};
    } else if (byte == 0xF0) {
        lead = {3, 0x90, 0xBF};
    } else if (byte == 0xF4) {
        lead = {3, 0x80, 0x8F};
    } else if (byte >= 0xF1 && byte <= 0xF3) {
        lead = {3, 0x80, 0xBF};
    } else {
        return false;
    }
    return true;
}

// How many bytes from `at` form a character (complete) or the longest start of one (not).
std::size_t Utf8SequenceAt(std::string_view text, std::size_t at, bool& complete) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    complete = true;
    if (byte(at) < 0x80) {
        return 1;
    }
    Utf8Lead lead;
    if (!Utf8LeadOf(byte(at), lead)) {
        complete = false;
        return 1;
    }
    std::size_t length = 1;
    for (; length <= lead.continuations; ++length) {
        const std::size_t i = at + length;
        const std::uint8_t low = length == 1 ? lead.firstLow : 0x80;
        const std::uint8_t high = length == 1 ? lead.firstHigh : 0xBF;
        if (i >= text.size() || byte(i) < low || byte(i) > high) {
            complete = false;
            break;
        }
    }
    return length;
}

}  // namespace

std::string WellFormedUtf8(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        bool complete = false;
        const std::size_t length = Utf8SequenceAt(text, at, complete);
        if (complete) {
            result.append(text.substr(at, length));
        } else {
            result.append(kReplacementCharacter);
        }
        at += length;
    }
    return result;
}

}  // namespace korvalin
