#include "command_line.h"

#include <algorithm>

#include "ctl_failure.h"
#include "korvalin/number_parse.h"
#include "korvalin/port_scan.h"

namespace korvalin::ctl {
namespace {

const std::string& ValueOf(std::span<const std::string> words, std::size_t& i) {
    if (i + 1 >= words.size()) {
        BadUsage("The option " + words[i] + " needs a value.");
    }
    return words[++i];
}

int PortOf(const std::string& text) {
    const std::optional<std::int32_t> port = ParseInt32(text);
    if (!port || *port < kFirstScannedPort || *port > kLastScannedPort) {
        BadUsage("The port must be a number from " + std::to_string(kFirstScannedPort) + " to " +
                 std::to_string(kLastScannedPort) + ", not \"" + text + "\".");
    }
    return *port;
}

// The library's port map is written "N=PATH;...": a path holding either separator would
// name another device than the one given.
std::string DeviceOf(const std::string& path) {
    if (path.empty() || path.find_first_of(";=") != std::string::npos) {
        BadUsage("The device path \"" + path + "\" cannot be used (empty, or with ';' or '=').");
    }
    return path;
}

double SecondsOf(const std::string& text) {
    const std::optional<double> seconds = ParseReal(text);
    if (!seconds || !(*seconds > 0.0) || *seconds > kMaxStreamSeconds) {
        BadUsage("The seconds must be a number above 0 and at most 86400, not \"" + text + "\".");
    }
    return *seconds;
}

// True when the word was an option (and its value, if any, was taken).
bool TakeOption(std::span<const std::string> words, std::size_t& i, CommandLine& line) {
    const std::string& word = words[i];
    if (word == "-h" || word == "--help") {
        line.help = true;
    } else if (word == "--json") {
        line.json = true;
    } else if (word == "--port") {
        line.port = PortOf(ValueOf(words, i));
    } else if (word == "--device") {
        line.device = DeviceOf(ValueOf(words, i));
    } else if (word == "--seconds") {
        line.seconds = SecondsOf(ValueOf(words, i));
    } else if (word.starts_with("-") && word.size() > 1) {
        BadUsage("Unknown option " + word + ".");
    } else {
        return false;
    }
    return true;
}

}  // namespace

CommandLine ParseCommandLine(std::span<const std::string> words) {
    CommandLine line;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (TakeOption(words, i, line)) {
            continue;
        }
        if (line.subcommand.empty()) {
            line.subcommand = words[i];
        } else {
            line.arguments.push_back(words[i]);
        }
    }
    if (line.port && line.device) {
        BadUsage("Give either --port or --device, not both.");
    }
    if (line.seconds && line.subcommand != "stream") {
        BadUsage("--seconds belongs to stream only.");
    }
    return line;
}

const std::string& ChoiceArgument(const CommandLine& line, std::span<const std::string> choices) {
    std::string list;
    for (const std::string& choice : choices) {
        list += (list.empty() ? "" : "|") + choice;
    }
    if (line.arguments.empty() ||
        std::ranges::find(choices, line.arguments.front()) == choices.end()) {
        BadUsage(line.subcommand + " needs one of " + list + ".");
    }
    return line.arguments.front();
}

}  // namespace korvalin::ctl
