#pragma once
// The numbers of the acceptance profile, one row each: its key in "acceptance.ini", where it
// lives in the profile, the values it may take and, for a pass limit, the fail limit it must not
// lie beyond. The file's reader and the profile editor both check by these rows, so that the
// editor never lets through a value the next load would replace by its default.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/assistant/acceptance_profile.h"

namespace korvalin {

// In the order the file writes them.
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

struct ProfileNumberRow {
    ProfileNumber number;
    std::string_view key;  // in the file, e.g. "offset_pass_percent"
    double (*read)(const AcceptanceProfile&);
    void (*write)(AcceptanceProfile&, double);  // a count takes the value as a whole number
    double low;                                 // the values it may take, ends included
    double high;
    bool whole;  // counts: no fraction
    // A pass limit's fail limit. Where the two are lower ends, the pass limit must not lie below
    // the fail limit; otherwise not above it.
    std::optional<ProfileNumber> failLimit;
    bool lowerLimits;
    std::string_view comment;  // lines the file writes above the key; empty for none
};

// In the order of ProfileNumber.
const std::array<ProfileNumberRow, kProfileNumberCount>& ProfileNumberRows();

const ProfileNumberRow& ProfileNumberRowOf(ProfileNumber number);

std::size_t ProfileNumberIndex(ProfileNumber number);

// The value as the file writes it and its box shows it: as few digits as read back to the same
// number.
std::string ProfileNumberText(const AcceptanceProfile& profile, ProfileNumber number);

// The number `text` gives, or what is wrong with it, e.g. "\"50\" is out of range (0 to 45)".
std::variant<double, std::string> ProfileNumberIn(ProfileNumber number, std::string_view text);

// The user's text as a message quotes it: long enough to recognise, never a whole garbage file.
std::string QuotedForMessage(std::string_view text);

// Whether the pass limit `pass` lies beyond its fail limit in `profile`; never for a number that
// is no pass limit.
bool PassLimitBeyondFail(const AcceptanceProfile& profile, ProfileNumber pass);

// " is below" or " is above": how a crossed pass limit lies to its fail limit.
std::string_view CrossingWords(const ProfileNumberRow& pass);

}  // namespace korvalin
