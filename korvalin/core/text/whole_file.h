#pragma once
// Whole-file reads with a size bound and whole-file replacement that never leaves a half-written
// file behind.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace korvalin {

// The contents of a regular file of at most `maxBytes` bytes; std::nullopt when it is missing,
// not a regular file, unreadable or larger.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::size_t maxBytes);

// Writes `contents` to a fresh file beside `file`, flushes it to disk and renames it over
// `file`, so readers see either the old or the new file complete. Returns false, leaving the old
// file and no temporary behind, when any step fails.
bool ReplaceFileAtomically(const std::filesystem::path& file, std::string_view contents);

}  // namespace korvalin
