#pragma once
// The numbers of the acceptance profile as the profile editor shows them, one box each, and the
// check of what the user typed into the boxes before it becomes the profile in effect.
//
// The ranges are those the profile file's reader accepts, so that the editor never saves a value
// the next load would replace by its default.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/assistant/acceptance_profile.h"

namespace korvalin {

enum class ProfileNumber {
    WeakTravelPass,
    WeakTravelFail,
    OffsetPass,
    OffsetFail,
    RatioPassLow,
    RatioPassHigh,
    RatioFailLow,
    RatioFailHigh,
    PhasePass,
    PhaseFail,
    MinimumTravel,
    IndexTimeout,
    DistancePass,
    DistanceFail,
};

inline constexpr std::size_t kProfileNumberCount = 14;

struct ProfileNumberField {
    ProfileNumber number;
    std::string_view objectName;  // of its box, e.g. "OffsetPassBox"
    std::string_view name;        // in messages, e.g. "Offset pass limit"
    double low;                   // the values it may take, ends included
    double high;
    bool whole;  // counts: no fraction
};

// In the order of ProfileNumber.
const std::array<ProfileNumberField, kProfileNumberCount>& ProfileNumberFields();

const ProfileNumberField& FieldOf(ProfileNumber number);

double ProfileNumberValue(const AcceptanceProfile& profile, ProfileNumber number);

// The value as its box shows it: as few digits as read back to the same number.
std::string ProfileNumberText(const AcceptanceProfile& profile, ProfileNumber number);

// The texts of the boxes, in the order of ProfileNumber, and the chosen pass band.
struct ProfileEntries {
    SignalBand strengthPassBand = SignalBand::Good;
    std::array<std::string, kProfileNumberCount> texts;
};

ProfileEntries EntriesOf(const AcceptanceProfile& profile);

struct ProfileEntryProblem {
    ProfileNumber number;  // the box to put right
    std::string message;   // e.g. "Phase error pass limit: \"50\" is out of range (0 to 45)."
};

// The profile the entries give, or every problem with them: a text that is no number, not a
// whole one where counts are asked for, out of range, or a pass limit beyond its fail limit.
struct ProfileEntryCheck {
    std::optional<AcceptanceProfile> profile;
    std::vector<ProfileEntryProblem> problems;
};

ProfileEntryCheck CheckProfileEntries(const ProfileEntries& entries);

}  // namespace korvalin
