/*
 * Cuts lines and tokens off the front of the remaining text while counting line ends. The results
 * are views into the text given to the constructor, so that text must outlive them.
 */
#include "core/data_files/data_file_scanner.h"

#include <algorithm>

namespace korvalin {
namespace {

bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

bool IsSeparator(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || IsLineEnd(c);
}

}  // namespace

// Expects the remaining text to begin with a line end, as it removes at least one character
// unchecked. CR LF counts as one line end, LF CR as two.
void DataFileScanner::SkipLineEnd() {
    const bool crLf = rest_.size() >= 2 && rest_[0] == '\r' && rest_[1] == '\n';
    rest_.remove_prefix(crLf ? 2 : 1);
    ++line_;
}

std::optional<std::string_view> DataFileScanner::NextLine() {
    if (rest_.empty()) {
        return std::nullopt;
    }
    std::size_t length = 0;
    while (length < rest_.size() && !IsLineEnd(rest_[length])) {
        ++length;
    }
    const std::string_view line = rest_.substr(0, std::min(length, kMaxHeaderLineLength));
    // Removes the full length even if the returned line was cut, so the surplus is not read as the
    // next line.
    rest_.remove_prefix(length);
    if (!rest_.empty()) {
        SkipLineEnd();
    }
    return line;
}

std::optional<DataFileScanner::Token> DataFileScanner::NextToken() {
    while (!rest_.empty() && IsSeparator(rest_.front())) {
        // Line ends go through SkipLineEnd to keep the line count right for messages.
        if (IsLineEnd(rest_.front())) {
            SkipLineEnd();
        } else {
            rest_.remove_prefix(1);
        }
    }
    if (rest_.empty()) {
        return std::nullopt;
    }
    std::size_t length = 0;
    while (length < rest_.size() && !IsSeparator(rest_[length])) {
        ++length;
    }
    const Token token{rest_.substr(0, length), line_};
    rest_.remove_prefix(length);
    return token;
}

}  // namespace korvalin
