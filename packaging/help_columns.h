// The two-column layout of the programs' --help texts on a terminal of 80 columns.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace korvalin::help_text {

inline constexpr std::size_t kHelpWidth = 80;

// `lead`, then `text` from `column` on, broken between words so that no line passes the help
// width (a word longer than a line stands alone). A lead that reaches the column puts the text
// on the next line. Every line ends with a newline.
std::string HelpColumns(std::string_view lead, std::string_view text, std::size_t column);

}  // namespace korvalin::help_text
