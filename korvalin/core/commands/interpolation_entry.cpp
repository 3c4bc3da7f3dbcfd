/*
 * Builds the interpolation prompt and checks the answer. The check runs in a fixed order, from no
 * text through not an integer to out of range, and an accepted level is turned into the register
 * value, which is one less.
 */
#include "core/commands/interpolation_entry.h"

#include <limits>

#include "core/electronics/electronics_type.h"
#include "core/electronics/settings_readout.h"
#include "core/text/number_parse.h"

namespace korvalin {
namespace {

// The prompt and the range message spell out this 4 in their texts, so the three have to change
// together.
constexpr std::int32_t kLowestLevel = 4;

InterpolationEntry Outcome(InterpolationEntry::Outcome outcome) {
    InterpolationEntry entry;
    entry.outcome = outcome;
    return entry;
}

// The check a model makes: its limit, or none for the index-mode models.
std::optional<std::int32_t> LimitOf(int typeCode) {
    // No limit also means no lower bound: the caller then skips the whole range check.
    if (IsIndexModeModel(typeCode)) {
        return std::nullopt;
    }
    return MaxInterpolation(typeCode);
}

}  // namespace

InputPrompt InterpolationPrompt(std::int32_t interpDepth, std::int32_t maxInterpolation) {
    return {"Input New Interpolation Level",
            InterpolationText(interpDepth),
            "Enter an integer between 4 and " + std::to_string(maxInterpolation),
            {"Warning:  Changing the interpolation level while operating",
             "in closed loop control is not recommended."}};
}

InterpolationEntry CheckInterpolationEntry(std::optional<std::string_view> text, int typeCode) {
    using enum InterpolationEntry::Outcome;
    // Tested before parsing, so an empty box counts as cancelled and not as a wrong number.
    if (!text || text->empty()) {
        return Outcome(Cancelled);
    }
    const std::optional<std::int32_t> level = ParseInt32(*text);
    // The lowest int32 has no level minus 1: it counts as no integer on models without a range.
    if (!level || *level == std::numeric_limits<std::int32_t>::min()) {
        return Outcome(NotInteger);
    }
    // Both ends are allowed. With a limit of 256, entering 256 is accepted as depth 255, while 3
    // and 257 get the message.
    if (const std::optional<std::int32_t> limit = LimitOf(typeCode);
        limit && (*level < kLowestLevel || *level > *limit)) {
        InterpolationEntry entry = Outcome(OutOfRange);
        entry.message = "Please input an integer between 4 and " + std::to_string(*limit);
        return entry;
    }
    InterpolationEntry entry = Outcome(Accepted);
    // Cannot overflow, because the lowest int32 was turned away above.
    entry.depth = *level - 1;
    return entry;
}

}  // namespace korvalin
