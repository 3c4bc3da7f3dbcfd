#include "core/assistant/acceptance_profile.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <system_error>
#include <utility>
#include <variant>

#include "core/assistant/acceptance_profile_numbers.h"
#include "core/text/concat.h"
#include "core/text/number_format.h"
#include "core/text/text_lines.h"
#include "core/text/whole_file.h"

namespace korvalin {
namespace {

constexpr std::string_view kPassBandKey = "strength_pass_band";
constexpr std::string_view kPassBandComment =
    "Signal strength over the travel: the weakest band that passes (optimal, good or\n"
    "marginal), and the share of the travel in percent allowed below it or above the\n"
    "over-signal level.";

constexpr std::string_view kProfileFileHeader =
    "# Acceptance limits of the installation assistant. Each figure has a pass and a fail\n"
    "# limit; a result between the two is marginal. A value that cannot be used is replaced\n"
    "# by its default when the file is read, and the program says which.";

// The bands a strength may have to reach to pass: Poor would pass everything.
constexpr std::array<SignalBand, 3> kPassBands{SignalBand::Optimal, SignalBand::Good,
                                               SignalBand::Marginal};

// The key as the table spells it, so that it outlives the line it was read from.
std::optional<std::string_view> KnownKey(std::string_view name) {
    if (name == kPassBandKey) {
        return kPassBandKey;
    }
    for (const ProfileNumberRow& row : ProfileNumberRows()) {
        if (row.key == name) {
            return row.key;
        }
    }
    return std::nullopt;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](char x, char y) { return lower(x) == lower(y); });
}

std::optional<SignalBand> PassBandNamed(std::string_view text) {
    for (const SignalBand band : kPassBands) {
        if (SameIgnoringCase(text, SignalBandName(band))) {
            return band;
        }
    }
    return std::nullopt;
}

// Stores the band `text` names; otherwise says what is wrong with it.
std::optional<std::string> StorePassBand(std::string_view text, AcceptanceProfile& profile) {
    const std::optional<SignalBand> band = PassBandNamed(text);
    if (!band) {
        return Concat({QuotedForMessage(text), " is not one of optimal, good, marginal"});
    }
    profile.strengthPassBand = *band;
    return std::nullopt;
}

// Stores the number `text` gives; otherwise says what is wrong with it.
std::optional<std::string> StoreProfileNumber(const ProfileNumberRow& row, std::string_view text,
                                              AcceptanceProfile& profile) {
    auto value = ProfileNumberIn(row.number, text);
    if (auto* problem = std::get_if<std::string>(&value)) {
        return std::move(*problem);
    }
    row.write(profile, std::get<double>(value));
    return std::nullopt;
}

std::string LineLabel(std::size_t index) {
    return Concat({"line ", FormatInteger(static_cast<std::int64_t>(index + 1))});
}

// The value text of every key the lines give, and a message for each line that gives none.
std::map<std::string_view, std::string> ProfileValuesByKey(std::string_view text,
                                                           std::vector<std::string>& messages) {
    std::map<std::string_view, std::string> values;
    const std::vector<std::string> lines = SplitLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = TrimBlanks(lines[i]);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            messages.push_back(Concat(
                {LineLabel(i), ": ", QuotedForMessage(line), " is not a key=value line; ignored"}));
            continue;
        }
        const std::string_view name = TrimBlanks(line.substr(0, equals));
        const std::optional<std::string_view> key = KnownKey(name);
        if (!key) {
            messages.push_back(Concat(
                {LineLabel(i), ": ", QuotedForMessage(name), " is not a known key; ignored"}));
            continue;
        }
        if (!values.emplace(*key, TrimBlanks(line.substr(equals + 1))).second) {
            messages.push_back(
                Concat({LineLabel(i), ": ", *key, " is given again; the first value is kept"}));
        }
    }
    return values;
}

// Reads the value of `key` with `store`; a missing or unusable one leaves the default and says so.
template <typename Store>
void ReadProfileValue(std::string_view key, const std::map<std::string_view, std::string>& values,
                      std::string_view defaultText, AcceptanceProfileReading& reading,
                      Store store) {
    const auto found = values.find(key);
    const std::optional<std::string> problem =
        found == values.end() ? std::optional<std::string>("missing") : store(found->second);
    if (problem) {
        reading.messages.push_back(Concat({key, ": ", *problem, "; using ", defaultText}));
    }
}

void ReadProfileValues(const std::map<std::string_view, std::string>& values,
                       AcceptanceProfileReading& reading) {
    const AcceptanceProfile defaults;
    ReadProfileValue(kPassBandKey, values, SignalBandName(defaults.strengthPassBand), reading,
                     [&](std::string_view text) { return StorePassBand(text, reading.profile); });
    for (const ProfileNumberRow& row : ProfileNumberRows()) {
        ReadProfileValue(
            row.key, values, ProfileNumberText(defaults, row.number), reading,
            [&](std::string_view text) { return StoreProfileNumber(row, text, reading.profile); });
    }
}

// A pass limit beyond its fail limit leaves no telling which one was meant.
void UncrossLimitPairs(AcceptanceProfileReading& reading) {
    const AcceptanceProfile defaults;
    for (const ProfileNumberRow& pass : ProfileNumberRows()) {
        if (!PassLimitBeyondFail(reading.profile, pass.number)) {
            continue;
        }
        const ProfileNumberRow& fail = ProfileNumberRowOf(*pass.failLimit);
        reading.messages.push_back(Concat(
            {pass.key, " ", ProfileNumberText(reading.profile, pass.number), CrossingWords(pass),
             " ", fail.key, " ", ProfileNumberText(reading.profile, fail.number), "; using ",
             ProfileNumberText(defaults, pass.number), " and ",
             ProfileNumberText(defaults, fail.number)}));
        pass.write(reading.profile, pass.read(defaults));
        fail.write(reading.profile, fail.read(defaults));
    }
}

// The lines of one key: its comment, if it has one, after a blank line, then key=value.
void AppendKeyLines(std::string_view key, std::string_view comment, std::string_view value,
                    std::vector<std::string>& lines) {
    if (!comment.empty()) {
        lines.emplace_back();
        for (const std::string& line : SplitLines(comment)) {
            lines.push_back(Concat({"# ", line}));
        }
    }
    lines.push_back(Concat({key, "=", value}));
}

std::string UnreadableProfileMessage(const std::filesystem::path& file) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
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
    const auto values = ProfileValuesByKey(text, reading.messages);
    ReadProfileValues(values, reading);
    UncrossLimitPairs(reading);
    return reading;
}

std::vector<AcceptanceProfileEntry> AcceptanceProfileEntries(const AcceptanceProfile& profile) {
    std::vector<AcceptanceProfileEntry> entries{
        {kPassBandKey, std::string(SignalBandName(profile.strengthPassBand)), false}};
    for (const ProfileNumberRow& row : ProfileNumberRows()) {
        entries.push_back({row.key, ProfileNumberText(profile, row.number), true});
    }
    return entries;
}

std::string AcceptanceProfileText(const AcceptanceProfile& profile) {
    std::vector<std::string> lines = SplitLines(kProfileFileHeader);
    AppendKeyLines(kPassBandKey, kPassBandComment, SignalBandName(profile.strengthPassBand), lines);
    for (const ProfileNumberRow& row : ProfileNumberRows()) {
        AppendKeyLines(row.key, row.comment, ProfileNumberText(profile, row.number), lines);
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
    if (error) {
        return false;
    }
    return ReplaceFileAtomically(directory / kAcceptanceFileName, AcceptanceProfileText(profile));
}

}  // namespace korvalin
