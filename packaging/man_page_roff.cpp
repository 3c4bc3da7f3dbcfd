/*
 * Builds a man page as roff source, one string per piece. Roff escapes the caller's text first,
 * and the macros are put around the result unescaped, since escaping would turn their leading dots
 * into print. The pieces share no state and end with a newline, so a writer can join them, Title
 * first, and the next macro starts its own line.
 */
#include "man_page_roff.h"

#include <cctype>

namespace korvalin::man_page {

std::string Roff(std::string_view text) {
    std::string out;
    bool lineStart = true;
    for (const char c : text) {
        if (lineStart && (c == '.' || c == '\'')) {
            // The zero-width \& hides the control character from roff: ".ad" at a line start
            // becomes "\&.ad" and prints as text.
            out += "\\&";
        }
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            out += "\\-";
        } else {
            out += c;
        }
        lineStart = c == '\n';
    }
    return out;
}

std::string Title(std::string_view name, std::string_view version) {
    std::string upper;
    for (const char c : name) {
        upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    // Left-aligned and without hyphenation: a page of option names and paths reads better
    // with ragged lines than with words split or stretched apart.
    return ".TH " + Roff(upper) + " 1 \"\" \"" + Roff(name) + " " + Roff(version) +
           "\" \"User Commands\"\n.ad l\n.nh\n";
}

std::string Section(std::string_view heading) {
    return ".SH " + Roff(heading) + "\n";
}

std::string Paragraphs(std::string_view text) {
    std::string out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\n\n", start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        out += ".PP\n" + Roff(text.substr(start, end - start)) + "\n";
        // Skips both newlines; after the last paragraph this passes the end and stops the loop.
        start = end + 2;
    }
    return out;
}

std::string Entry(std::string_view term, std::string_view text) {
    std::string sentence(text);
    // Guards the first and last character; an empty text stays empty, while "use port" becomes
    // "Use port."
    if (!sentence.empty()) {
        sentence[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence[0])));
        if (sentence.back() != '.') {
            sentence += '.';
        }
    }
    return ".TP\n.B " + Roff(term) + "\n" + Roff(sentence) + "\n";
}

std::string Preformatted(const std::vector<std::string>& lines) {
    std::string out = ".PP\n.RS\n.nf\n";
    for (const auto& line : lines) {
        out += Roff(line) + "\n";
    }
    return out + ".fi\n.RE\n";
}

}  // namespace korvalin::man_page
