#pragma once
// What the user is told about a data file that could not be saved, was refused, or was read
// only in part.

#include <filesystem>
#include <string>

#include "core/data_files/data_file_parse.h"

namespace korvalin {

inline constexpr std::string_view kInvalidFileTypeText = "Invalid Korvalin Software File Type";

std::string SaveFailureText(const std::filesystem::path& file);

// For a refused file.
std::string LoadFailureText(const ParsedDataFile& parsed, const std::filesystem::path& file);

// For an accepted file: empty when every sample was read.
std::string LoadStopText(const ParsedDataFile& parsed);

}  // namespace korvalin
