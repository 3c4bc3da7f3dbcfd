#pragma once
// "korv2.ini" and "grating2.ini": the settings record on disk.
//
// "korv2.ini" holds twelve "key=value" lines followed by one line per grating; the reader is
// positional: it drops every blank, cuts the length of the key that line should carry without
// comparing it, and converts the rest. "grating2.ini" holds one grating name per line.
// Anything the reader cannot use gives the defaults as a whole, never a mix.
//
// The names read always match the gratings one for one: names beyond numgratings are dropped,
// and a grating without a name is named after it (" 40,000 CPR at x4 interp"), or takes its
// standard name when it is the standard grating of its place.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/settings/settings.h"

namespace korvalin {

inline constexpr std::string_view kSettingsFileName = "korv2.ini";
inline constexpr std::string_view kGratingFileName = "grating2.ini";

// Bigger files are not settings files of ours; the largest real one is under 2 KiB.
inline constexpr std::size_t kMaxSettingsFileBytes = 64 * 1024;

// Settings from the texts of both files, or std::nullopt when either cannot be used: too few
// lines, a value that does not convert, numgratings outside 0 ... 100, gratingindex outside the
// gratings in use, or more than 100 grating names.
std::optional<Settings> ParseSettingsFiles(std::string_view settingsText,
                                           std::string_view gratingText);

// File texts, CR LF after every line. At most 100 gratings are written.
std::string SettingsFileText(const Settings& settings);
std::string GratingFileText(const Settings& settings);

// Both files from `directory`; the defaults when anything is missing or unusable.
Settings LoadSettings(const std::filesystem::path& directory);

// Writes "korv2.ini" and then "grating2.ini" into `directory`, creating it when needed. Each
// file is replaced whole or not at all. Stops at the first failure and returns false; callers
// are free to ignore that, the settings in memory stay valid.
bool SaveSettings(const std::filesystem::path& directory, const Settings& settings);

}  // namespace korvalin
