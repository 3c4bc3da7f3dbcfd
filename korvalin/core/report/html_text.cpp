#include "core/report/html_text.h"

#include <cstdint>

#include "core/text/utf8_text.h"

namespace korvalin {
namespace {

// The references for the characters that mean something in markup; none for the others.
std::string_view HtmlReference(char c) {
    switch (c) {
        case '&':
            return "&amp;";
        case '<':
            return "&lt;";
        case '>':
            return "&gt;";
        case '"':
            return "&quot;";
        case '\'':
            return "&#39;";
        default:
            return {};
    }
}

bool ForbiddenControl(std::uint8_t byte) {
    return (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') || byte == 0x7F;
}

// U+0080 ... U+009F are C2 80 ... C2 9F in UTF-8.
bool C1ControlAt(const std::string& text, std::size_t at) {
    return static_cast<std::uint8_t>(text[at]) == 0xC2 && at + 1 < text.size() &&
           static_cast<std::uint8_t>(text[at + 1]) <= 0x9F;
}

}  // namespace

std::string HtmlEscaped(std::string_view text) {
    const std::string wellFormed = WellFormedUtf8(text);
    std::string html;
    html.reserve(wellFormed.size());
    for (std::size_t at = 0; at < wellFormed.size(); ++at) {
        const char c = wellFormed[at];
        if (const std::string_view reference = HtmlReference(c); !reference.empty()) {
            html += reference;
        } else if (ForbiddenControl(static_cast<std::uint8_t>(c))) {
            html += kReplacementCharacter;
        } else if (C1ControlAt(wellFormed, at)) {
            html += kReplacementCharacter;
            ++at;
        } else {
            html += c;
        }
    }
    return html;
}

}  // namespace korvalin
