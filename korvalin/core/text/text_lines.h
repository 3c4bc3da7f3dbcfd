#pragma once
// Line lists of the program's text files: written with CR LF after every line including the
// last, read with CR, LF or CR LF as line ends; and the blanks around what a line holds.

#include <string>
#include <string_view>
#include <vector>

namespace korvalin {

// A line end after the last line does not start another, empty line; "" gives no lines.
std::vector<std::string> SplitLines(std::string_view text);

std::string JoinLinesCrLf(const std::vector<std::string>& lines);

// Without the blanks (spaces and tabs) at either end.
std::string_view TrimBlanks(std::string_view text);

}  // namespace korvalin
