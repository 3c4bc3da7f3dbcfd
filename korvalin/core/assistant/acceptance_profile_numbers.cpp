#include "core/assistant/acceptance_profile_numbers.h"

#include <cmath>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "core/text/concat.h"
#include "core/text/number_format.h"
#include "core/text/number_parse.h"

namespace korvalin {
namespace {

template <auto Member>
double ReadMember(const AcceptanceProfile& profile) {
    return static_cast<double>(profile.*Member);
}

template <auto Member>
void WriteMember(AcceptanceProfile& profile, double value) {
    using Stored = std::remove_reference_t<decltype(profile.*Member)>;
    profile.*Member = static_cast<Stored>(value);
}

template <auto Limits, auto Limit>
double ReadLimit(const AcceptanceProfile& profile) {
    return (profile.*Limits).*Limit;
}

template <auto Limits, auto Limit>
void WriteLimit(AcceptanceProfile& profile, double value) {
    (profile.*Limits).*Limit = value;
}

struct NumberRange {
    double low;
    double high;
};

constexpr NumberRange kPercentRange{0.0, 100.0};
constexpr NumberRange kRatioLowRange{0.5, 1.0};
constexpr NumberRange kRatioHighRange{1.0, 2.0};
constexpr NumberRange kDegreesRange{0.0, 45.0};
constexpr NumberRange kCountsRange{1.0, 2147483647.0};  // positions are 32-bit counts
constexpr NumberRange kSecondsRange{1.0, 600.0};
constexpr NumberRange kPpmRange{0.0, 1e6};

// A value of its own, such as the minimum travel.
template <auto Member>
constexpr ProfileNumberRow ValueRow(ProfileNumber number, std::string_view key, NumberRange range,
                                    std::string_view comment) {
    constexpr bool whole = std::is_integral_v<
        std::remove_reference_t<decltype(std::declval<AcceptanceProfile&>().*Member)>>;
    return {number,
            key,
            &ReadMember<Member>,
            &WriteMember<Member>,
            range.low,
            range.high,
            whole,
            std::nullopt,
            false,
            comment};
}

// A fail limit, or a pass limit when `failLimit` is given.
template <auto Limits, auto Limit>
constexpr ProfileNumberRow LimitRow(ProfileNumber number, std::string_view key, NumberRange range,
                                    std::optional<ProfileNumber> failLimit = std::nullopt,
                                    bool lowerLimits = false, std::string_view comment = {}) {
    return {number,
            key,
            &ReadLimit<Limits, Limit>,
            &WriteLimit<Limits, Limit>,
            range.low,
            range.high,
            false,
            failLimit,
            lowerLimits,
            comment};
}

constexpr std::array<ProfileNumberRow, kProfileNumberCount> kNumberRows{{
    LimitRow<&AcceptanceProfile::weakTravelPercent, &UpperLimits::pass>(
        ProfileNumber::WeakTravelPass, "weak_travel_pass_percent", kPercentRange,
        ProfileNumber::WeakTravelFail),
    LimitRow<&AcceptanceProfile::weakTravelPercent, &UpperLimits::fail>(
        ProfileNumber::WeakTravelFail, "weak_travel_fail_percent", kPercentRange),
    LimitRow<&AcceptanceProfile::offsetPercent, &UpperLimits::pass>(
        ProfileNumber::OffsetPass, "offset_pass_percent", kPercentRange, ProfileNumber::OffsetFail,
        false, "X and Y signal offsets in percent of full scale, either sign."),
    LimitRow<&AcceptanceProfile::offsetPercent, &UpperLimits::fail>(
        ProfileNumber::OffsetFail, "offset_fail_percent", kPercentRange),
    LimitRow<&AcceptanceProfile::amplitudeRatio, &RangeLimits::passLow>(
        ProfileNumber::RatioPassLow, "amplitude_ratio_pass_low", kRatioLowRange,
        ProfileNumber::RatioFailLow, true,
        "Amplitude ratio Y/X: passes inside the pass range, fails outside the fail range."),
    LimitRow<&AcceptanceProfile::amplitudeRatio, &RangeLimits::passHigh>(
        ProfileNumber::RatioPassHigh, "amplitude_ratio_pass_high", kRatioHighRange,
        ProfileNumber::RatioFailHigh),
    LimitRow<&AcceptanceProfile::amplitudeRatio, &RangeLimits::failLow>(
        ProfileNumber::RatioFailLow, "amplitude_ratio_fail_low", kRatioLowRange),
    LimitRow<&AcceptanceProfile::amplitudeRatio, &RangeLimits::failHigh>(
        ProfileNumber::RatioFailHigh, "amplitude_ratio_fail_high", kRatioHighRange),
    LimitRow<&AcceptanceProfile::phaseErrorDegrees, &UpperLimits::pass>(
        ProfileNumber::PhasePass, "phase_error_pass_degrees", kDegreesRange,
        ProfileNumber::PhaseFail, false, "Phase error in degrees, either sign."),
    LimitRow<&AcceptanceProfile::phaseErrorDegrees, &UpperLimits::fail>(
        ProfileNumber::PhaseFail, "phase_error_fail_degrees", kDegreesRange),
    ValueRow<&AcceptanceProfile::minimumTravelCounts>(
        ProfileNumber::MinimumTravel, "minimum_travel_counts", kCountsRange,
        "Travel in counts the strength survey needs; a shorter one fails."),
    ValueRow<&AcceptanceProfile::indexTimeoutSeconds>(ProfileNumber::IndexTimeout,
                                                      "index_timeout_seconds", kSecondsRange,
                                                      "Seconds the index search may take."),
    LimitRow<&AcceptanceProfile::distanceErrorPpm, &UpperLimits::pass>(
        ProfileNumber::DistancePass, "distance_error_pass_ppm", kPpmRange,
        ProfileNumber::DistanceFail, false,
        "Error over a known distance in ppm (millionths of the distance), either sign."),
    LimitRow<&AcceptanceProfile::distanceErrorPpm, &UpperLimits::fail>(
        ProfileNumber::DistanceFail, "distance_error_fail_ppm", kPpmRange),
}};

constexpr bool RowsInTheirOrder() {
    for (std::size_t i = 0; i < kNumberRows.size(); ++i) {
        if (static_cast<std::size_t>(kNumberRows[i].number) != i) {
            return false;
        }
    }
    return true;
}
static_assert(RowsInTheirOrder(), "ProfileNumberRowOf finds a row by its place");

// A user's text in a message: long enough to recognise.
constexpr std::size_t kQuotedLength = 40;

}  // namespace

const std::array<ProfileNumberRow, kProfileNumberCount>& ProfileNumberRows() {
    return kNumberRows;
}

const ProfileNumberRow& ProfileNumberRowOf(ProfileNumber number) {
    return kNumberRows[ProfileNumberIndex(number)];
}

std::size_t ProfileNumberIndex(ProfileNumber number) {
    return static_cast<std::size_t>(number);
}

std::string ProfileNumberText(const AcceptanceProfile& profile, ProfileNumber number) {
    const ProfileNumberRow& row = ProfileNumberRowOf(number);
    const double value = row.read(profile);
    return row.whole ? FormatInteger(static_cast<std::int64_t>(value)) : FormatRoundTrip(value);
}

std::variant<double, std::string> ProfileNumberIn(ProfileNumber number, std::string_view text) {
    const ProfileNumberRow& row = ProfileNumberRowOf(number);
    const std::optional<double> value = ParseReal(text);
    if (!value) {
        return Concat({QuotedForMessage(text), " is not a number"});
    }
    if (row.whole && *value != std::trunc(*value)) {
        return Concat({QuotedForMessage(text), " is not a whole number"});
    }
    if (*value < row.low || *value > row.high) {
        return Concat({QuotedForMessage(text), " is out of range (", FormatRoundTrip(row.low),
                       " to ", FormatRoundTrip(row.high), ")"});
    }
    return *value;
}

std::string QuotedForMessage(std::string_view text) {
    if (text.size() <= kQuotedLength) {
        return Concat({"\"", text, "\""});
    }
    // Cut before a UTF-8 continuation byte, never inside a character.
    std::size_t cut = kQuotedLength;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return Concat({"\"", text.substr(0, cut), "...\""});
}

bool PassLimitBeyondFail(const AcceptanceProfile& profile, ProfileNumber pass) {
    const ProfileNumberRow& row = ProfileNumberRowOf(pass);
    if (!row.failLimit) {
        return false;
    }
    const double passValue = row.read(profile);
    const double failValue = ProfileNumberRowOf(*row.failLimit).read(profile);
    // Written as what is allowed, so that a value that compares to nothing is never allowed.
    return !(row.lowerLimits ? passValue >= failValue : passValue <= failValue);
}

std::string_view CrossingWords(const ProfileNumberRow& pass) {
    return pass.lowerLimits ? " is below" : " is above";
}

}  // namespace korvalin
