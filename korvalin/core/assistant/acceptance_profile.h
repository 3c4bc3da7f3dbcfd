#pragma once
// The limits the installation assistant judges an encoder installation by, and "acceptance.ini",
// the file in the settings folder a user edits them in.
//
// The file holds "key=value" lines; blank lines and lines starting with "#" are left alone. Each
// value is read on its own: a missing key, a value that is not a number or lies outside its
// range gives the default for that value only, and one user-facing line saying so. A pass limit
// beyond its fail limit cannot be meant: both go back to their defaults.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/assistant/verdict_limits.h"
#include "core/views/status/status_view_model.h"

namespace korvalin {

struct AcceptanceProfile {
    // Strength over the travel: the weakest band that counts as strong enough, and the share of
    // the travel covered, in percent, allowed below it (or above the over-signal level). The
    // default passes Optimal and Good; a few weak spots of 2 % of the travel still pass, more
    // than 10 % fails.
    SignalBand strengthPassBand = SignalBand::Good;
    UpperLimits weakTravelPercent{2.0, 10.0};
    // X and Y offsets alike, in percent of full scale, either sign.
    UpperLimits offsetPercent{5.0, 10.0};
    // Amplitude ratio Y/X: pass within 5 % of equal amplitudes, fail beyond 10 %.
    RangeLimits amplitudeRatio{0.95, 1.05, 0.90, 1.10};
    // Phase error in degrees, either sign.
    UpperLimits phaseErrorDegrees{3.0, 6.0};
    // Travel in counts the strength survey needs to judge at all; less fails as too short.
    std::int64_t minimumTravelCounts = 1000;
    // How long the index search may take.
    double indexTimeoutSeconds = 10.0;
    // Error over a known distance in ppm (millionths of the distance), either sign.
    UpperLimits distanceErrorPpm{50.0, 200.0};

    bool operator==(const AcceptanceProfile&) const = default;
};

inline constexpr std::string_view kAcceptanceFileName = "acceptance.ini";

// Bigger files are not acceptance profiles; the one written with the defaults is under 2 KiB.
inline constexpr std::size_t kMaxAcceptanceFileBytes = 64 * 1024;

// A profile and what had to be replaced by defaults to get it, one line per problem; no lines
// when the text was used as written.
struct AcceptanceProfileReading {
    AcceptanceProfile profile;
    std::vector<std::string> messages;
};

// Lines such as: phase_error_fail_degrees: "abc" is not a number; using 6
AcceptanceProfileReading ParseAcceptanceProfile(std::string_view text);

// One key of the file with its value as the file writes it; `number` tells a number from a name
// (the pass band).
struct AcceptanceProfileEntry {
    std::string_view key;
    std::string value;
    bool number = true;
};

// Every key in the file's order: what a report lists as the limits it judged by.
std::vector<AcceptanceProfileEntry> AcceptanceProfileEntries(const AcceptanceProfile& profile);

// The file text, every key with its value and a comment saying what it means, CR LF after every
// line. Numbers are written with as few digits as read back to the same value.
std::string AcceptanceProfileText(const AcceptanceProfile& profile);

// The profile from "acceptance.ini" in `directory`. A missing file is written with the defaults
// for the user to edit; a file that cannot be read or is too large gives the defaults and is
// left as it is. Either failure is reported in the messages.
AcceptanceProfileReading LoadAcceptanceProfile(const std::filesystem::path& directory);

// The profile from `file` itself, by the rules of LoadAcceptanceProfile except that a missing
// file is not written: it cannot be read, and the defaults say so (korvalinctl check --profile).
AcceptanceProfileReading ReadAcceptanceProfileFile(const std::filesystem::path& file);

// Replaces "acceptance.ini" in `directory` whole, creating the folder when needed; false when
// that fails. The profile is written as given: a value the editor let through outside its range
// is reported when the file is next loaded.
bool SaveAcceptanceProfile(const std::filesystem::path& directory,
                           const AcceptanceProfile& profile);

}  // namespace korvalin
