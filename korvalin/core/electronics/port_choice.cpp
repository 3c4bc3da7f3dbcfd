/*
 * Checks, formats, parses, loads and saves the choice between automatic search and one device
 * path. Loading reads the file and hands its text to ParsePortChoice, and saving writes the line
 * that PortChoiceFileText builds. A path typed by the user and a path read from the file pass the
 * same shape test, but only ChosenDeviceProblem goes on to ask the file system about the device.
 */
#include "core/electronics/port_choice.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "core/text/concat.h"
#include "core/text/text_lines.h"
#include "core/text/whole_file.h"

namespace korvalin {
namespace {

// The library's port map separates its entries with this.
constexpr char kPortMapSeparator = ';';

// The shape of a path a port map can name, before the file system is asked.
std::optional<std::string> PathShapeProblem(std::string_view path) {
    if (path.empty()) {
        return "Enter the path of the serial device, or choose the automatic search.";
    }
    if (path.front() != '/') {
        return Concat({"\"", path, "\" is not a full path: it must start with /."});
    }
    if (path.find(kPortMapSeparator) != std::string_view::npos) {
        return Concat({"\"", path, "\" cannot be used: a device path must not contain ';'."});
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ChosenDeviceProblem(const std::string& path) {
    if (auto problem = PathShapeProblem(path)) {
        return problem;
    }
    // stat follows symbolic links, so a name under /dev/serial/by-id is judged by the device it
    // leads to.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        // Copied at once, because building the message may change errno.
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR) {
            return Concat({path, " does not exist."});
        }
        return Concat({path, " cannot be examined: ", std::strerror(error), "."});
    }
    if (!S_ISCHR(info.st_mode)) {
        return Concat({path, " is not a character device, as serial ports are."});
    }
    return std::nullopt;
}

std::string PortChoiceFileText(const PortChoice& choice) {
    return JoinLinesCrLf(
        {Concat({kPortChoiceKey,
                 choice.Automatic() ? kAutomaticPortValue : std::string_view(choice.device)})});
}

ParsedPortChoice ParsePortChoice(std::string_view text) {
    const std::vector<std::string> lines = SplitLines(text);
    const std::string_view first = lines.empty() ? std::string_view() : TrimBlanks(lines.front());
    // substr stops at the end of a shorter line, so an empty text or "por" simply compares unequal
    // here.
    if (first.substr(0, kPortChoiceKey.size()) != kPortChoiceKey) {
        return {{}, Concat({"its first line does not start with \"", kPortChoiceKey, "\""})};
    }
    const std::string_view value = TrimBlanks(first.substr(kPortChoiceKey.size()));
    if (value == kAutomaticPortValue) {
        return {};
    }
    // Only the shape is tested, so a device that is unplugged now still remains the choice. A bare
    // "port=" is refused here, which keeps an empty device meaning automatic search.
    if (PathShapeProblem(value)) {
        return {{},
                Concat({"\"", value, "\" is neither \"", kAutomaticPortValue,
                        "\" nor a device path a port map can name"})};
    }
    return {PortChoice{std::string(value)}, {}};
}

ParsedPortChoice LoadPortChoice(const std::filesystem::path& directory) {
    if (directory.empty()) {
        return {};
    }
    const std::filesystem::path file = directory / kPortChoiceFileName;
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        return {};
    }
    const std::optional<std::string> text = ReadWholeFile(file, kMaxPortChoiceFileBytes);
    if (!text) {
        return {{}, "it cannot be read, or it is not a small text file"};
    }
    return ParsePortChoice(*text);
}

bool SavePortChoice(const std::filesystem::path& directory, const PortChoice& choice) {
    if (directory.empty()) {
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    // The file is written only when the directory is there; create_directories reports no error
    // for one that already exists.
    return !error &&
           ReplaceFileAtomically(directory / kPortChoiceFileName, PortChoiceFileText(choice));
}

}  // namespace korvalin
