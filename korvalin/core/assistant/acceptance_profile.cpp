#include "core/assistant/acceptance_profile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <system_error>
#include <type_traits>
#include <variant>

#include "core/text/concat.h"
#include "core/text/number_format.h"
#include "core/text/number_parse.h"
#include "core/text/text_lines.h"
#include "core/text/whole_file.h"

namespace korvalin {
namespace {

// Where a key's value lives in the profile.
using RealRef = double& (*)(AcceptanceProfile&);
using CountRef = std::int64_t& (*)(AcceptanceProfile&);
using BandRef = SignalBand& (*)(AcceptanceProfile&);

// The member is a template argument, so each instantiation is a plain function that fits a
// function pointer. Its deduced return type (double&, std::int64_t& or SignalBand&) picks the
// alternative in ProfileKey's variant.
template <auto Member>
auto& ProfileMember(AcceptanceProfile& profile) {
    return profile.*Member;
}

// Goes one level deeper, for limits inside a nested struct: &AcceptanceProfile::offsetPercent with
// &UpperLimits::pass reaches profile.offsetPercent.pass, 5.0 in a default profile.
template <auto Limits, auto Limit>
double& ProfileLimit(AcceptanceProfile& profile) {
    return (profile.*Limits).*Limit;
}

// The values a number may take; a band has none.
struct ValueRange {
    // Both ends belong to the range: with 0 to 100, the numbers 0 and 100 themselves are accepted.
    double low = 0.0;
    double high = 0.0;
};

constexpr ValueRange kNoRange{};
constexpr ValueRange kPercentRange{0.0, 100.0};
// Meets kRatioHighRange at 1, equal amplitudes. The range check refuses a low limit above 1 and a
// high limit below it, so low and high limits need no comparison with each other, only pass with
// fail.
constexpr ValueRange kRatioLowRange{0.5, 1.0};
constexpr ValueRange kRatioHighRange{1.0, 2.0};
constexpr ValueRange kDegreesRange{0.0, 45.0};
constexpr ValueRange kCountsRange{1.0, 2147483647.0};  // positions are 32-bit counts
constexpr ValueRange kSecondsRange{1.0, 600.0};
constexpr ValueRange kPpmRange{0.0, 1e6};

// A row is all that parsing and writing know of a key. A new one needs the array size raised and,
// if it belongs to a pass and fail pair, an entry in kLimitPairs.
struct ProfileKey {
    std::string_view name;
    std::variant<RealRef, CountRef, BandRef> value;
    ValueRange range;
    std::string_view comment;  // lines written above the key; empty for none
};

// The keys in the order they are written.
const std::array<ProfileKey, 15> kProfileKeys{{
    {"strength_pass_band", &ProfileMember<&AcceptanceProfile::strengthPassBand>, kNoRange,
     "Signal strength over the travel: the weakest band that passes (optimal, good or\n"
     "marginal), and the share of the travel in percent allowed below it or above the\n"
     "over-signal level."},
    {"weak_travel_pass_percent",
     &ProfileLimit<&AcceptanceProfile::weakTravelPercent, &UpperLimits::pass>, kPercentRange, ""},
    {"weak_travel_fail_percent",
     &ProfileLimit<&AcceptanceProfile::weakTravelPercent, &UpperLimits::fail>, kPercentRange, ""},
    {"offset_pass_percent", &ProfileLimit<&AcceptanceProfile::offsetPercent, &UpperLimits::pass>,
     kPercentRange, "X and Y signal offsets in percent of full scale, either sign."},
    {"offset_fail_percent", &ProfileLimit<&AcceptanceProfile::offsetPercent, &UpperLimits::fail>,
     kPercentRange, ""},
    {"amplitude_ratio_pass_low",
     &ProfileLimit<&AcceptanceProfile::amplitudeRatio, &RangeLimits::passLow>, kRatioLowRange,
     "Amplitude ratio Y/X: passes inside the pass range, fails outside the fail range."},
    {"amplitude_ratio_pass_high",
     &ProfileLimit<&AcceptanceProfile::amplitudeRatio, &RangeLimits::passHigh>, kRatioHighRange,
     ""},
    {"amplitude_ratio_fail_low",
     &ProfileLimit<&AcceptanceProfile::amplitudeRatio, &RangeLimits::failLow>, kRatioLowRange, ""},
    {"amplitude_ratio_fail_high",
     &ProfileLimit<&AcceptanceProfile::amplitudeRatio, &RangeLimits::failHigh>, kRatioHighRange,
     ""},
    {"phase_error_pass_degrees",
     &ProfileLimit<&AcceptanceProfile::phaseErrorDegrees, &UpperLimits::pass>, kDegreesRange,
     "Phase error in degrees, either sign."},
    {"phase_error_fail_degrees",
     &ProfileLimit<&AcceptanceProfile::phaseErrorDegrees, &UpperLimits::fail>, kDegreesRange, ""},
    {"minimum_travel_counts", &ProfileMember<&AcceptanceProfile::minimumTravelCounts>, kCountsRange,
     "Travel in counts the strength survey needs; a shorter one fails."},
    {"index_timeout_seconds", &ProfileMember<&AcceptanceProfile::indexTimeoutSeconds>,
     kSecondsRange, "Seconds the index search may take."},
    {"distance_error_pass_ppm",
     &ProfileLimit<&AcceptanceProfile::distanceErrorPpm, &UpperLimits::pass>, kPpmRange,
     "Error over a known distance in ppm (millionths of the distance), either sign."},
    {"distance_error_fail_ppm",
     &ProfileLimit<&AcceptanceProfile::distanceErrorPpm, &UpperLimits::fail>, kPpmRange, ""},
}};

// A pass limit and its fail limit; for lower limits the pass limit must not be below the fail
// limit, for the others not above it.
struct LimitPair {
    std::string_view pass;
    std::string_view fail;
    bool lowerLimits = false;
};

// The amplitude ratio takes two pairs because it is bounded on both sides. Its pass range has to
// lie inside its fail range, so the low pass limit is the greater one (0.95 against 0.90) and the
// high pass limit the smaller (1.05 against 1.10).
const std::array<LimitPair, 6> kLimitPairs{{
    {"weak_travel_pass_percent", "weak_travel_fail_percent", false},
    {"offset_pass_percent", "offset_fail_percent", false},
    {"amplitude_ratio_pass_low", "amplitude_ratio_fail_low", true},
    {"amplitude_ratio_pass_high", "amplitude_ratio_fail_high", false},
    {"phase_error_pass_degrees", "phase_error_fail_degrees", false},
    {"distance_error_pass_ppm", "distance_error_fail_ppm", false},
}};

// These lines carry their own "#", unlike the comments in kProfileKeys, which get theirs in
// AcceptanceProfileText. A line without it would be reported as unusable on the next load.
constexpr std::string_view kProfileFileHeader =
    "# Acceptance limits of the installation assistant. Each figure has a pass and a fail\n"
    "# limit; a result between the two is marginal. A value that cannot be used is replaced\n"
    "# by its default when the file is read, and the program says which.";

// The bands a strength may have to reach to pass: Poor would pass everything.
constexpr std::array<SignalBand, 3> kPassBands{SignalBand::Optimal, SignalBand::Good,
                                               SignalBand::Marginal};

// A user's text in a message: long enough to recognise, never a whole garbage file.
constexpr std::size_t kQuotedLength = 40;

// Names must match exactly, case included. The result points into the static table, so it stays
// valid after the parsed text is gone; null means an unknown key.
const ProfileKey* FindProfileKey(std::string_view name) {
    const auto found = std::find_if(kProfileKeys.begin(), kProfileKeys.end(),
                                    [&](const ProfileKey& key) { return key.name == name; });
    return found == kProfileKeys.end() ? nullptr : &*found;
}

// Meant for the names in kLimitPairs, not for user text. The name must be in the table, as the
// null result is not checked here, and its value must be a double, or std::get throws.
RealRef RealKeyNamed(std::string_view name) {
    return std::get<RealRef>(FindProfileKey(name)->value);
}

std::string QuotedForMessage(std::string_view text) {
    if (text.size() <= kQuotedLength) {
        return Concat({"\"", text, "\""});
    }
    // Cut before a UTF-8 continuation byte, never inside a character.
    std::size_t cut = kQuotedLength;
    // Looks at the first byte to be dropped. If a two-byte character starts at byte 39, byte 40 is
    // its continuation, so the cut moves back to 39 and the whole character goes.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return Concat({"\"", text.substr(0, cut), "...\""});
}

// Folds ASCII letters only, whatever the locale. This form of std::equal also compares lengths, so
// "GOOD" matches "good" but "goo" does not.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](char x, char y) { return lower(x) == lower(y); });
}

// A band outside kPassBands is refused like an unknown word, even though SignalBand has it.
std::optional<SignalBand> PassBandNamed(std::string_view text) {
    for (const SignalBand band : kPassBands) {
        if (SameIgnoringCase(text, SignalBandName(band))) {
            return band;
        }
    }
    return std::nullopt;
}

std::string ProfileValueText(const ProfileKey& key, const AcceptanceProfile& profile) {
    AcceptanceProfile read = profile;  // the references reach into a profile they may change
    return std::visit(
        [&](auto ref) -> std::string {
            using Ref = decltype(ref);
            if constexpr (std::is_same_v<Ref, BandRef>) {
                return std::string(SignalBandName(ref(read)));
            } else if constexpr (std::is_same_v<Ref, CountRef>) {
                return FormatInteger(ref(read));
            } else {
                return FormatRoundTrip(ref(read));
            }
        },
        key.value);
}

// The number `text` gives for `key`, or what is wrong with it.
std::variant<double, std::string> ProfileNumber(const ProfileKey& key, std::string_view text,
                                                bool whole) {
    const std::optional<double> number = ParseReal(text);
    if (!number) {
        return Concat({QuotedForMessage(text), " is not a number"});
    }
    if (whole && *number != std::trunc(*number)) {
        return Concat({QuotedForMessage(text), " is not a whole number"});
    }
    if (*number < key.range.low || *number > key.range.high) {
        return Concat({QuotedForMessage(text), " is out of range (", FormatRoundTrip(key.range.low),
                       " to ", FormatRoundTrip(key.range.high), ")"});
    }
    return *number;
}

// Stores the value `text` gives for `key`; otherwise says what is wrong with it.
std::optional<std::string> StoreProfileValue(const ProfileKey& key, std::string_view text,
                                             AcceptanceProfile& profile) {
    // An empty optional means success. On a problem the profile is left untouched, and
    // ReadProfileValues relies on that to keep the default already there.
    return std::visit(
        [&](auto ref) -> std::optional<std::string> {
            using Ref = decltype(ref);
            if constexpr (std::is_same_v<Ref, BandRef>) {
                const std::optional<SignalBand> band = PassBandNamed(text);
                if (!band) {
                    return Concat(
                        {QuotedForMessage(text), " is not one of optimal, good, marginal"});
                }
                ref(profile) = *band;
            } else {
                auto number = ProfileNumber(key, text, std::is_same_v<Ref, CountRef>);
                if (auto* problem = std::get_if<std::string>(&number)) {
                    return std::move(*problem);
                }
                using Stored = std::remove_reference_t<decltype(ref(profile))>;
                // A count has passed the whole-number test and the range 1 to 2147483647 by now,
                // so its conversion to std::int64_t is exact.
                ref(profile) = static_cast<Stored>(std::get<double>(number));
            }
            return std::nullopt;
        },
        key.value);
}

// Indexes start at 0, but users count lines from 1.
std::string LineLabel(std::size_t index) {
    return Concat({"line ", FormatInteger(static_cast<std::int64_t>(index + 1))});
}

// The value text of every key the lines give, and a message for each line that gives none.
std::map<std::string_view, std::string> ProfileValuesByKey(std::string_view text,
                                                           std::vector<std::string>& messages) {
    // Keys are views of the names in kProfileKeys and values are copies. Views into lines would
    // dangle once this function returns.
    std::map<std::string_view, std::string> values;
    const std::vector<std::string> lines = SplitLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = TrimBlanks(lines[i]);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        // The first equals sign divides the line; later ones stay in the value. Blanks around both
        // parts are dropped, so "offset_pass_percent = 4" gives the text "4".
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            messages.push_back(Concat(
                {LineLabel(i), ": ", QuotedForMessage(line), " is not a key=value line; ignored"}));
            continue;
        }
        const std::string_view name = TrimBlanks(line.substr(0, equals));
        const ProfileKey* key = FindProfileKey(name);
        if (key == nullptr) {
            messages.push_back(Concat(
                {LineLabel(i), ": ", QuotedForMessage(name), " is not a known key; ignored"}));
            continue;
        }
        // emplace leaves an existing entry alone. The first value wins even if it later proves
        // unusable: "abc" followed by 4 for offset_pass_percent ends in the default 5, with two
        // messages.
        if (!values.emplace(key->name, TrimBlanks(line.substr(equals + 1))).second) {
            messages.push_back(Concat(
                {LineLabel(i), ": ", key->name, " is given again; the first value is kept"}));
        }
    }
    return values;
}

void ReadProfileValues(const std::map<std::string_view, std::string>& values,
                       AcceptanceProfileReading& reading) {
    const AcceptanceProfile defaults;
    // Walking the table rather than the given values is what finds missing keys, and it puts the
    // messages in table order.
    for (const ProfileKey& key : kProfileKeys) {
        const auto found = values.find(key.name);
        const std::optional<std::string> problem =
            found == values.end() ? std::optional<std::string>("missing")
                                  : StoreProfileValue(key, found->second, reading.profile);
        if (problem) {
            reading.messages.push_back(
                Concat({key.name, ": ", *problem, "; using ", ProfileValueText(key, defaults)}));
        }
    }
}

// A pass limit beyond its fail limit leaves no telling which one was meant.
void UncrossLimitPairs(AcceptanceProfileReading& reading) {
    AcceptanceProfile defaults;
    for (const LimitPair& pair : kLimitPairs) {
        const RealRef pass = RealKeyNamed(pair.pass);
        const RealRef fail = RealKeyNamed(pair.fail);
        double& passValue = pass(reading.profile);
        double& failValue = fail(reading.profile);
        if (pair.lowerLimits ? passValue >= failValue : passValue <= failValue) {
            continue;
        }
        reading.messages.push_back(
            Concat({pair.pass, " ", FormatRoundTrip(passValue),
                    pair.lowerLimits ? " is below " : " is above ", pair.fail, " ",
                    FormatRoundTrip(failValue), "; using ", FormatRoundTrip(pass(defaults)),
                    " and ", FormatRoundTrip(fail(defaults))}));
        passValue = pass(defaults);
        failValue = fail(defaults);
    }
}

std::string UnreadableProfileMessage(const std::filesystem::path& file) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    // The error is checked first because file_size returns the largest std::uintmax_t on failure,
    // which would pass for an oversized file.
    if (!error && size > kMaxAcceptanceFileBytes) {
        return Concat({file.string(), " is larger than ",
                       FormatInteger(static_cast<std::int64_t>(kMaxAcceptanceFileBytes / 1024)),
                       " KiB, too large for acceptance limits; using the defaults"});
    }
    return Concat({file.string(), " could not be read; using the default acceptance limits"});
}

}  // namespace

AcceptanceProfileReading ParseAcceptanceProfile(std::string_view text) {
    AcceptanceProfileReading reading;
    // The order matters: values need the collected texts, and the pair check needs every value or
    // default in place. Messages therefore start with the line problems, then values, then crossed
    // pairs.
    const auto values = ProfileValuesByKey(text, reading.messages);
    ReadProfileValues(values, reading);
    UncrossLimitPairs(reading);
    return reading;
}

std::vector<AcceptanceProfileEntry> AcceptanceProfileEntries(const AcceptanceProfile& profile) {
    std::vector<AcceptanceProfileEntry> entries;
    for (const ProfileKey& key : kProfileKeys) {
        entries.push_back({key.name, ProfileValueText(key, profile),
                           !std::holds_alternative<BandRef>(key.value)});
    }
    return entries;
}

std::string AcceptanceProfileText(const AcceptanceProfile& profile) {
    std::vector<std::string> lines = SplitLines(kProfileFileHeader);
    for (const ProfileKey& key : kProfileKeys) {
        // A key without a comment follows directly on the one before, which keeps a fail limit
        // under the explanation of its pass limit.
        if (!key.comment.empty()) {
            lines.emplace_back();
            for (const std::string& comment : SplitLines(key.comment)) {
                lines.push_back(Concat({"# ", comment}));
            }
        }
        lines.push_back(Concat({key.name, "=", ProfileValueText(key, profile)}));
    }
    return JoinLinesCrLf(lines);
}

AcceptanceProfileReading LoadAcceptanceProfile(const std::filesystem::path& directory) {
    if (directory.empty()) {
        return {{}, {"No settings folder was found; using the default acceptance limits"}};
    }
    const std::filesystem::path file = directory / kAcceptanceFileName;
    std::error_code error;
    if (std::filesystem::status(file, error).type() == std::filesystem::file_type::not_found) {
        if (!SaveAcceptanceProfile(directory, AcceptanceProfile{})) {
            return {{},
                    {Concat({file.string(),
                             " could not be created; using the default "
                             "acceptance limits"})}};
        }
        return {};
    }
    return ReadAcceptanceProfileFile(file);
}

AcceptanceProfileReading ReadAcceptanceProfileFile(const std::filesystem::path& file) {
    const std::optional<std::string> text = ReadWholeFile(file, kMaxAcceptanceFileBytes);
    if (!text) {
        return {{}, {UnreadableProfileMessage(file)}};
    }
    return ParseAcceptanceProfile(*text);
}

bool SaveAcceptanceProfile(const std::filesystem::path& directory,
                           const AcceptanceProfile& profile) {
    if (directory.empty()) {
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    // The error code is tested, not the return value, because create_directories also returns
    // false when the folder already exists.
    if (error) {
        return false;
    }
    return ReplaceFileAtomically(directory / kAcceptanceFileName, AcceptanceProfileText(profile));
}

}  // namespace korvalin
