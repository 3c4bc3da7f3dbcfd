#pragma once
// Reading the text of a data file: header lines one at a time, then the samples as a stream of
// whitespace-separated numbers in which line ends only separate.

#include <cstddef>
#include <optional>
#include <string_view>

namespace korvalin {

// Header lines keep at most this many characters; the rest of a longer line is dropped.
inline constexpr std::size_t kMaxHeaderLineLength = 79;

// Walks a text with CR, LF or CR LF as line ends and counts lines from 1.
class DataFileScanner {
  public:
    struct Token {
        std::string_view text;
        int line;  // where the token stands
    };

    explicit DataFileScanner(std::string_view text) : rest_(text) {}

    // The next line without its line end, cut to kMaxHeaderLineLength; std::nullopt at the
    // end of the text.
    std::optional<std::string_view> NextLine();

    // The next run of characters other than blanks, TABs and line ends; std::nullopt when only
    // whitespace is left.
    std::optional<Token> NextToken();

    // The line the next character belongs to.
    int Line() const { return line_; }

  private:
    void SkipLineEnd();

    std::string_view rest_;
    int line_ = 1;
};

}  // namespace korvalin
