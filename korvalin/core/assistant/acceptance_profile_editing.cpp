#include "core/assistant/acceptance_profile_editing.h"

#include <utility>
#include <variant>

#include "core/text/concat.h"
#include "core/text/text_lines.h"

namespace korvalin {
namespace {

const std::array<ProfileNumberField, kProfileNumberCount> kProfileNumberFields{{
    {ProfileNumber::WeakTravelPass, "WeakTravelPassBox", "Weak travel pass limit", "Weak travel"},
    {ProfileNumber::WeakTravelFail, "WeakTravelFailBox", "Weak travel fail limit", ""},
    {ProfileNumber::OffsetPass, "OffsetPassBox", "Offset pass limit", "Offset"},
    {ProfileNumber::OffsetFail, "OffsetFailBox", "Offset fail limit", ""},
    {ProfileNumber::RatioPassLow, "RatioPassLowBox", "Amplitude ratio pass low",
     "Amplitude ratio, low end"},
    {ProfileNumber::RatioPassHigh, "RatioPassHighBox", "Amplitude ratio pass high",
     "Amplitude ratio, high end"},
    {ProfileNumber::RatioFailLow, "RatioFailLowBox", "Amplitude ratio fail low", ""},
    {ProfileNumber::RatioFailHigh, "RatioFailHighBox", "Amplitude ratio fail high", ""},
    {ProfileNumber::PhasePass, "PhasePassBox", "Phase error pass limit", "Phase error"},
    {ProfileNumber::PhaseFail, "PhaseFailBox", "Phase error fail limit", ""},
    {ProfileNumber::MinimumTravel, "MinimumTravelBox", "Minimum travel", ""},
    {ProfileNumber::IndexTimeout, "IndexTimeoutBox", "Index time-out", ""},
    {ProfileNumber::DistancePass, "DistancePassBox", "Distance error pass limit", "Distance error"},
    {ProfileNumber::DistanceFail, "DistanceFailBox", "Distance error fail limit", ""},
}};

// The number the text gives for the field, or what is wrong with it.
std::variant<double, std::string> TypedNumber(const ProfileNumberField& field,
                                              std::string_view typed) {
    const std::string_view text = TrimBlanks(typed);
    if (text.empty()) {
        return Concat({field.name, ": enter a number."});
    }
    auto number = ProfileNumberIn(field.number, text);
    if (auto* problem = std::get_if<std::string>(&number)) {
        return Concat({field.name, ": ", *problem, "."});
    }
    return number;
}

ProfileEntryProblem CrossedLimits(const ProfileNumberField& field,
                                  const AcceptanceProfile& profile) {
    const ProfileNumberRow& pass = ProfileNumberRowOf(field.number);
    return {field.number, Concat({field.limitsName, ": the pass limit ",
                                  ProfileNumberText(profile, field.number), CrossingWords(pass),
                                  " the fail limit ", ProfileNumberText(profile, *pass.failLimit),
                                  "; a pass limit cannot be beyond its fail limit."})};
}

}  // namespace

const std::array<ProfileNumberField, kProfileNumberCount>& ProfileNumberFields() {
    return kProfileNumberFields;
}

const ProfileNumberField& FieldOf(ProfileNumber number) {
    return kProfileNumberFields[ProfileNumberIndex(number)];
}

ProfileEntries EntriesOf(const AcceptanceProfile& profile) {
    ProfileEntries entries;
    entries.strengthPassBand = profile.strengthPassBand;
    for (const ProfileNumberRow& row : ProfileNumberRows()) {
        entries.texts[ProfileNumberIndex(row.number)] = ProfileNumberText(profile, row.number);
    }
    return entries;
}

ProfileEntryCheck CheckProfileEntries(const ProfileEntries& entries) {
    ProfileEntryCheck check;
    AcceptanceProfile profile;
    profile.strengthPassBand = entries.strengthPassBand;
    std::array<bool, kProfileNumberCount> usable{};
    for (const ProfileNumberField& field : kProfileNumberFields) {
        const std::size_t index = ProfileNumberIndex(field.number);
        auto typed = TypedNumber(field, entries.texts[index]);
        if (auto* problem = std::get_if<std::string>(&typed)) {
            check.problems.push_back({field.number, std::move(*problem)});
            continue;
        }
        ProfileNumberRowOf(field.number).write(profile, std::get<double>(typed));
        usable[index] = true;
    }
    for (const ProfileNumberField& field : kProfileNumberFields) {
        const ProfileNumberRow& row = ProfileNumberRowOf(field.number);
        if (!row.failLimit || !usable[ProfileNumberIndex(field.number)] ||
            !usable[ProfileNumberIndex(*row.failLimit)]) {
            continue;  // no pair, or already told
        }
        if (PassLimitBeyondFail(profile, field.number)) {
            check.problems.push_back(CrossedLimits(field, profile));
        }
    }
    if (check.problems.empty()) {
        check.profile = profile;
    }
    return check;
}

}  // namespace korvalin
