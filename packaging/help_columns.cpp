#include "help_columns.h"

namespace korvalin::help_text {

std::string HelpColumns(std::string_view lead, std::string_view text, std::size_t column) {
    std::string out(lead);
    std::size_t used = lead.size();
    const auto startLine = [&] {
        // Appended piece by piece: GCC 12 sees a copy past the end of a temporary in
        // "\n" + std::string(...) (-Wrestrict) in the optimised build.
        out.append(1, '\n').append(column, ' ');
        used = column;
    };
    if (!lead.empty() && used >= column) {
        startLine();
    } else {
        out += std::string(column - used, ' ');
        used = column;
    }
    bool lineEmpty = true;
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        text = space == std::string_view::npos ? std::string_view{} : text.substr(space + 1);
        if (word.empty()) {
            continue;
        }
        if (!lineEmpty && used + 1 + word.size() > kHelpWidth) {
            startLine();
            lineEmpty = true;
        }
        if (!lineEmpty) {
            out += ' ';
            ++used;
        }
        out += word;
        used += word.size();
        lineEmpty = false;
    }
    return out + "\n";
}

}  // namespace korvalin::help_text
