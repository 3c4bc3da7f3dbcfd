#pragma once
// The Set Interpolation command's input prompt and the check of what the user typed into it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/commands/command_prompts.h"

namespace korvalin {

// The prompt with the level the electronics reported (the register plus one) and the model's
// limit.
InputPrompt InterpolationPrompt(std::int32_t interpDepth, std::int32_t maxInterpolation);

struct InterpolationEntry {
    enum class Outcome {
        Cancelled,   // Cancel, or OK on an empty box: nothing happens
        NotInteger,  // the prompt opens again
        OutOfRange,  // `message` is shown, then the prompt opens again
        Accepted,    // `depth` goes to the interpolation register
    };
    Outcome outcome = Outcome::Cancelled;
    std::string message;
    std::int32_t depth = 0;  // the level minus 1

    bool operator==(const InterpolationEntry&) const = default;
};

// What the typed text means on a model: nothing is the prompt's Cancel. The range comes from the
// model (4 to 256 or 4 to 1024; the index-mode models have none), and it is checked before the
// level minus 1 is worked out, so no entry can overflow it.
InterpolationEntry CheckInterpolationEntry(std::optional<std::string_view> text, int typeCode);

}  // namespace korvalin
