#pragma once
// The serial port the user chose for the search, kept in "port.ini" in the settings directory
// beside "korv2.ini" and "grating2.ini", whose formats stay as they are. One line:
//
//   port=automatic                                  every port in turn (also when there is no file)
//   port=/dev/serial/by-id/usb-...-if00-port0       only this device, as COM1
//
// Written with CR LF like the program's other text files; read with any line end.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace korvalin {

inline constexpr std::string_view kPortChoiceFileName = "port.ini";
inline constexpr std::string_view kPortChoiceKey = "port=";
inline constexpr std::string_view kAutomaticPortValue = "automatic";
// A device path and its key fit in far less; anything bigger is not our file.
inline constexpr std::size_t kMaxPortChoiceFileBytes = 8 * 1024;

struct PortChoice {
    // The device to search on alone; empty: every port in turn.
    std::string device;

    bool Automatic() const { return device.empty(); }
    bool operator==(const PortChoice&) const = default;
};

// Why a device path cannot be the chosen port; nothing when it can: an absolute path that a
// port map can name (no ';') of a character device that exists now.
std::optional<std::string> ChosenDeviceProblem(const std::string& path);

std::string PortChoiceFileText(const PortChoice& choice);
// The choice a file's text holds, or why it holds none (no "port=" first line, a value that is
// neither "automatic" nor an absolute path, a path with ';').
struct ParsedPortChoice {
    PortChoice choice;
    std::string problem;  // empty when the text was usable
};
ParsedPortChoice ParsePortChoice(std::string_view text);

// The choice in `directory`; automatic when there is no file. A file that cannot be used also
// gives automatic search, with the reason in `problem` for the user.
ParsedPortChoice LoadPortChoice(const std::filesystem::path& directory);

// Writes "port.ini" whole, creating the directory when needed; false when that fails.
bool SavePortChoice(const std::filesystem::path& directory, const PortChoice& choice);

}  // namespace korvalin
