#pragma once
// Texts from outside (what a user typed, what a file held) as well-formed UTF-8, so that the
// documents written from them are well-formed too.

#include <string>
#include <string_view>

namespace korvalin {

// The text with each ill-formed UTF-8 sequence (a stray continuation byte, a cut-off, overlong or
// surrogate sequence, a code point beyond U+10FFFF) replaced by U+FFFD, one for each maximal
// part that could have begun a character. Well-formed text comes back as it was.
std::string WellFormedUtf8(std::string_view text);

// U+FFFD in UTF-8.
inline constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

}  // namespace korvalin
