// The pieces of a man page (roff, man macros) that the programs' page writers share: escaped
// text, paragraphs, tagged entries and preformatted lines. Each writer prints its page at build
// time from the texts its program's --help prints, so the two never disagree.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace korvalin::man_page {

// Text as roff: backslashes and hyphens escaped, no line starting with a control character.
std::string Roff(std::string_view text);

// The title line: the page NAME in section 1, with the program and its version as the source.
std::string Title(std::string_view name, std::string_view version);

// A section heading.
std::string Section(std::string_view heading);

// Paragraphs separated by blank lines become .PP paragraphs.
std::string Paragraphs(std::string_view text);

// An entry of a list: the term in bold, the text indented under it as a sentence (capital
// first letter, full stop at the end).
std::string Entry(std::string_view term, std::string_view text);

// Lines kept as they are (a table of fixed columns), indented.
std::string Preformatted(const std::vector<std::string>& lines);

}  // namespace korvalin::man_page
