#pragma once
// What the two generic prompts show for a command: the choice prompt (a caption, a list of
// mutually exclusive items and a warning) and the input prompt (a caption, one line of text, an
// information line and warning lines). The commands fill them; the window shows them.

#include <optional>
#include <string>
#include <vector>

namespace korvalin {

struct ChoicePrompt {
    std::string caption;
    std::string warning;
    std::vector<std::string> items;
    // The item selected when the prompt opens; none when no item fits the present setting.
    std::optional<int> selected;

    bool operator==(const ChoicePrompt&) const = default;
};

struct InputPrompt {
    std::string caption;
    std::string text;
    std::string information;
    std::vector<std::string> warning;

    bool operator==(const InputPrompt&) const = default;
};

}  // namespace korvalin
