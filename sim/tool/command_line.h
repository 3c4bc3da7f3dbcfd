// The tool's command line: where the links go, which ports to serve and how.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "settings.h"

namespace korvalin::sim::tool {

struct ToolOptions {
    std::filesystem::path directory = "/tmp/korvalin-sim";
    std::optional<std::filesystem::path> portsFile;
    std::vector<PortSettings> ports;
    bool help = false;
    bool version = false;
};

struct ParseResult {
    ToolOptions options;
    std::optional<std::string> error;
};

// What --help and the man page say: one line each, and the paragraph under the usage.
inline constexpr std::string_view kToolSummary =
    "simulated encoder electronics on pseudo-terminals";
inline constexpr std::string_view kToolDescription =
    "Plays the encoder electronics on pseudo-terminals. Every port gets the link DIR/comN to its "
    "terminal. Once serving, the first line on standard output is the value of BVCMDS_PORTS "
    "that leads the library there (\"N=PATH;N=PATH\"). SIGINT or SIGTERM stop the tool and "
    "remove the links.";

struct HelpEntry {
    std::string_view term;
    std::string_view text;
};

std::span<const HelpEntry> toolOptionHelp();
std::span<const HelpEntry> controlLineHelp();
// The setting's help with the tool's own default, if it has one.
std::string settingHelp(const SettingInfo& setting);
// One line per model preset: name, version word, firmware, and why the program rejects it.
std::vector<std::string> modelLines();

ParseResult parseCommandLine(const std::vector<std::string>& arguments);
std::string usageText();
// The first line names the tool and the version of the programs it ships with.
std::string versionText();

}  // namespace korvalin::sim::tool
