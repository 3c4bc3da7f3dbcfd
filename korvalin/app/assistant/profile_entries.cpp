#include "assistant/profile_entries.h"

#include <cmath>
#include <variant>

#include "core/text/concat.h"
#include "core/text/number_format.h"
#include "core/text/number_parse.h"
#include "core/text/text_lines.h"

namespace korvalin {
namespace {

constexpr double kMaxCounts = 2147483647.0;  // positions are 32-bit counts

const std::array<ProfileNumberField, kProfileNumberCount> kProfileNumberFields{{
    {ProfileNumber::WeakTravelPass, "WeakTravelPassBox", "Weak travel pass limit", 0.0, 100.0,
     false},
    {ProfileNumber::WeakTravelFail, "WeakTravelFailBox", "Weak travel fail limit", 0.0, 100.0,
     false},
    {ProfileNumber::OffsetPass, "OffsetPassBox", "Offset pass limit", 0.0, 100.0, false},
    {ProfileNumber::OffsetFail, "OffsetFailBox", "Offset fail limit", 0.0, 100.0, false},
    {ProfileNumber::RatioPassLow, "RatioPassLowBox", "Amplitude ratio pass low", 0.5, 1.0, false},
    {ProfileNumber::RatioPassHigh, "RatioPassHighBox", "Amplitude ratio pass high", 1.0, 2.0,
     false},
    {ProfileNumber::RatioFailLow, "RatioFailLowBox", "Amplitude ratio fail low", 0.5, 1.0, false},
    {ProfileNumber::RatioFailHigh, "RatioFailHighBox", "Amplitude ratio fail high", 1.0, 2.0,
     false},
    {ProfileNumber::PhasePass, "PhasePassBox", "Phase error pass limit", 0.0, 45.0, false},
    {ProfileNumber::PhaseFail, "PhaseFailBox", "Phase error fail limit", 0.0, 45.0, false},
    {ProfileNumber::MinimumTravel, "MinimumTravelBox", "Minimum travel", 1.0, kMaxCounts, true},
    {ProfileNumber::IndexTimeout, "IndexTimeoutBox", "Index time-out", 1.0, 600.0, false},
    {ProfileNumber::DistancePass, "DistancePassBox", "Distance error pass limit", 0.0, 1e6, false},
    {ProfileNumber::DistanceFail, "DistanceFailBox", "Distance error fail limit", 0.0, 1e6, false},
}};

// A pass limit and its fail limit. Where the limits are lower ends, the pass limit must not lie
// below the fail limit; otherwise not above it.
struct ProfileLimitPair {
    std::string_view name;
    ProfileNumber pass;
    ProfileNumber fail;
    bool lowerLimits;
};

const std::array<ProfileLimitPair, 6> kProfileLimitPairs{{
    {"Weak travel", ProfileNumber::WeakTravelPass, ProfileNumber::WeakTravelFail, false},
    {"Offset", ProfileNumber::OffsetPass, ProfileNumber::OffsetFail, false},
    {"Amplitude ratio, low end", ProfileNumber::RatioPassLow, ProfileNumber::RatioFailLow, true},
    {"Amplitude ratio, high end", ProfileNumber::RatioPassHigh, ProfileNumber::RatioFailHigh,
     false},
    {"Phase error", ProfileNumber::PhasePass, ProfileNumber::PhaseFail, false},
    {"Distance error", ProfileNumber::DistancePass, ProfileNumber::DistanceFail, false},
}};

std::size_t IndexOf(ProfileNumber number) {
    return static_cast<std::size_t>(number);
}

// Where a number lives in the profile; the minimum travel is a count and handled apart.
double* RealIn(AcceptanceProfile& profile, ProfileNumber number) {
    switch (number) {
        case ProfileNumber::WeakTravelPass:
            return &profile.weakTravelPercent.pass;
        case ProfileNumber::WeakTravelFail:
            return &profile.weakTravelPercent.fail;
        case ProfileNumber::OffsetPass:
            return &profile.offsetPercent.pass;
        case ProfileNumber::OffsetFail:
            return &profile.offsetPercent.fail;
        case ProfileNumber::RatioPassLow:
            return &profile.amplitudeRatio.passLow;
        case ProfileNumber::RatioPassHigh:
            return &profile.amplitudeRatio.passHigh;
        case ProfileNumber::RatioFailLow:
            return &profile.amplitudeRatio.failLow;
        case ProfileNumber::RatioFailHigh:
            return &profile.amplitudeRatio.failHigh;
        case ProfileNumber::PhasePass:
            return &profile.phaseErrorDegrees.pass;
        case ProfileNumber::PhaseFail:
            return &profile.phaseErrorDegrees.fail;
        case ProfileNumber::IndexTimeout:
            return &profile.indexTimeoutSeconds;
        case ProfileNumber::DistancePass:
            return &profile.distanceErrorPpm.pass;
        case ProfileNumber::DistanceFail:
            return &profile.distanceErrorPpm.fail;
        case ProfileNumber::MinimumTravel:
            break;
    }
    return nullptr;
}

void SetProfileNumber(AcceptanceProfile& profile, ProfileNumber number, double value) {
    if (double* real = RealIn(profile, number)) {
        *real = value;
    } else {
        profile.minimumTravelCounts = static_cast<std::int64_t>(value);
    }
}

// The number the text gives for the field, or what is wrong with it.
std::variant<double, std::string> TypedNumber(const ProfileNumberField& field,
                                              std::string_view typed) {
    const std::string_view text = TrimBlanks(typed);
    const std::string quoted = Concat({"\"", text, "\""});
    if (text.empty()) {
        return Concat({field.name, ": enter a number."});
    }
    const std::optional<double> number = ParseReal(text);
    if (!number) {
        return Concat({field.name, ": ", quoted, " is not a number."});
    }
    if (field.whole && *number != std::trunc(*number)) {
        return Concat({field.name, ": ", quoted, " is not a whole number."});
    }
    if (*number < field.low || *number > field.high) {
        return Concat({field.name, ": ", quoted, " is out of range (", FormatRoundTrip(field.low),
                       " to ", FormatRoundTrip(field.high), ")."});
    }
    return *number;
}

std::optional<ProfileEntryProblem> CrossedLimits(const ProfileLimitPair& pair,
                                                 const AcceptanceProfile& profile) {
    const double pass = ProfileNumberValue(profile, pair.pass);
    const double fail = ProfileNumberValue(profile, pair.fail);
    if (pair.lowerLimits ? pass >= fail : pass <= fail) {
        return std::nullopt;
    }
    return ProfileEntryProblem{
        pair.pass,
        Concat({pair.name, ": the pass limit ", FormatRoundTrip(pass),
                pair.lowerLimits ? " is below" : " is above", " the fail limit ",
                FormatRoundTrip(fail), "; a pass limit cannot be beyond its fail limit."})};
}

}  // namespace

const std::array<ProfileNumberField, kProfileNumberCount>& ProfileNumberFields() {
    return kProfileNumberFields;
}

const ProfileNumberField& FieldOf(ProfileNumber number) {
    return kProfileNumberFields[IndexOf(number)];
}

double ProfileNumberValue(const AcceptanceProfile& profile, ProfileNumber number) {
    AcceptanceProfile read = profile;  // RealIn reaches into a profile it may change
    const double* real = RealIn(read, number);
    return real != nullptr ? *real : static_cast<double>(profile.minimumTravelCounts);
}

std::string ProfileNumberText(const AcceptanceProfile& profile, ProfileNumber number) {
    if (number == ProfileNumber::MinimumTravel) {
        return FormatInteger(profile.minimumTravelCounts);
    }
    return FormatRoundTrip(ProfileNumberValue(profile, number));
}

ProfileEntries EntriesOf(const AcceptanceProfile& profile) {
    ProfileEntries entries;
    entries.strengthPassBand = profile.strengthPassBand;
    for (const ProfileNumberField& field : kProfileNumberFields) {
        entries.texts[IndexOf(field.number)] = ProfileNumberText(profile, field.number);
    }
    return entries;
}

ProfileEntryCheck CheckProfileEntries(const ProfileEntries& entries) {
    ProfileEntryCheck check;
    AcceptanceProfile profile;
    profile.strengthPassBand = entries.strengthPassBand;
    std::array<bool, kProfileNumberCount> usable{};
    for (const ProfileNumberField& field : kProfileNumberFields) {
        auto typed = TypedNumber(field, entries.texts[IndexOf(field.number)]);
        if (auto* problem = std::get_if<std::string>(&typed)) {
            check.problems.push_back({field.number, std::move(*problem)});
            continue;
        }
        SetProfileNumber(profile, field.number, std::get<double>(typed));
        usable[IndexOf(field.number)] = true;
    }
    for (const ProfileLimitPair& pair : kProfileLimitPairs) {
        if (!usable[IndexOf(pair.pass)] || !usable[IndexOf(pair.fail)]) {
            continue;  // already told
        }
        if (auto problem = CrossedLimits(pair, profile)) {
            check.problems.push_back(std::move(*problem));
        }
    }
    if (check.problems.empty()) {
        check.profile = profile;
    }
    return check;
}

}  // namespace korvalin
