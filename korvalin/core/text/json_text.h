#pragma once
// The pieces of a JSON text: string literals and numbers.

#include <string>
#include <string_view>

namespace korvalin {

// A JSON string literal, quotes included: quote, backslash and control characters escaped,
// ill-formed UTF-8 replaced (WellFormedUtf8), so that the document stays valid whatever the text.
std::string JsonString(std::string_view text);

// A number as written in the text, if JSON reads it the same; otherwise (e.g. "NAN") null.
std::string JsonNumber(std::string_view text);

// A double with the digits that read back the same (FormatRoundTrip); not finite: null.
std::string JsonReal(double value);
// A float with the digits of a float (FormatRoundTripFloat32); not finite: null.
std::string JsonFloat32(float value);

}  // namespace korvalin
