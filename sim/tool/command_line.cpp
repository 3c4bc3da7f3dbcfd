/*
 * Turns the argument list into a ParseResult and builds the texts behind --help and --version.
 * Parsing has two passes: the first sorts arguments into settings common to the ports and raw port
 * arguments, the second builds a PortSettings for each port from both. Within a port the order of
 * application decides who wins: tool defaults, then common settings, then the port's own pairs.
 * The help rows and model lines are functions of their own so that the man page can be made from
 * the same data.
 */
#include "command_line.h"

#include <cstdio>
#include <set>
#include <sstream>
#include <utility>

#include "core/program_version.h"
#include "help_columns.h"
#include "korvalin_sim/models.h"

namespace korvalin::sim::tool {

namespace {

using korvalin::help_text::HelpColumns;

constexpr const char* kDefaultPort = "1";
constexpr std::size_t kOptionColumn = 21;
constexpr std::size_t kSettingColumn = 32;

// Help rows only: the parser never reads them, so a new tool option needs a row here and a branch
// in parseCommandLine.
constexpr HelpEntry kToolOptions[] = {
    {"--dir DIR", "directory of the links (/tmp/korvalin-sim)"},
    {"--ports-file FILE", "also write the BVCMDS_PORTS value to FILE"},
    {"--port PORT",
     "a port to serve; repeat for more (default: 1). PORT is N, N:KIND or N:MODEL, then "
     ",SETTING=VALUE pairs, e.g. 3:orla-x,baud=9600 4:silent 5:other 6:nira"},
    {"--SETTING VALUE", "a setting for every port (a port's own pairs win)"},
    {"-h, --help", "print this help and end"},
    {"--version", "print the tool's version and end (the version word setting is version-word)"},
};

// Help rows as well; the lines themselves are recognised in runControlLine and applyChanges, which
// have to be kept in step with this list.
constexpr HelpEntry kControlLines[] = {
    {"N SETTING=VALUE...", "change a port (any setting but kind and seed)"},
    {"N silence=MS", "the port hears and says nothing for MS milliseconds"},
    {"N hangup", "close the terminal under the host"},
    {"N comeback", "a fresh terminal behind the same link"},
    {"N counters", "print what the port has seen and sent"},
};

}  // namespace

std::span<const HelpEntry> toolOptionHelp() {
    return kToolOptions;
}

std::span<const HelpEntry> controlLineHelp() {
    return kControlLines;
}

// Settings without a tool default already name their default inside the help text. For paced the
// tool default is added, which gives "send and receive at the line rate, 11 bits a character
// (on)".
std::string settingHelp(const SettingInfo& setting) {
    std::string text(setting.help);
    if (!setting.toolDefault.empty()) {
        text += " (" + std::string(setting.toolDefault) + ")";
    }
    return text;
}

// The unknown family is tested first, so it is the reason shown when the firmware is too high as
// well. Firmware 0x01FF still passes and 0x0200 gives "rejected: firmware".
std::vector<std::string> modelLines() {
    std::vector<std::string> lines;
    for (const auto& preset : modelPresets()) {
        const auto type = electronicsTypeOf(preset.identity.versionWord);
        char line[96];
        // The temporary string lives until the call ends, so its pointer is good for the whole
        // format. Text beyond 95 characters is cut, not written past the buffer.
        std::snprintf(line, sizeof line, "%-16s 0x%04X 0x%04X  %s",
                      std::string(preset.name).c_str(), preset.identity.versionWord,
                      preset.identity.firmwareVersion,
                      !type                                      ? "rejected: unknown family"
                      : preset.identity.firmwareVersion > 0x01FF ? "rejected: firmware"
                                                                 : "");
        std::string text = line;
        // An accepted model has an empty reason, which leaves the two separating spaces at the end
        // of the line; they are cut off here.
        text.erase(text.find_last_not_of(' ') + 1);
        lines.push_back(text);
    }
    return lines;
}

// Stops at the first error or at the first help or version option, whichever comes first from left
// to right. In these cases the options are only partly filled, so a caller looks at error, help
// and version before it uses the ports.
ParseResult parseCommandLine(const std::vector<std::string>& arguments) {
    ParseResult result;
    auto& options = result.options;
    std::vector<std::pair<std::string, std::string>> common;
    // The tool defaults go in first so that a later option overrides them: with --paced off, a
    // port gets paced=on and then paced=off.
    for (const auto& setting : settingTable()) {
        if (!setting.toolDefault.empty()) {
            common.emplace_back(setting.name, setting.toolDefault);
        }
    }
    std::vector<std::string> portArguments;

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        if (arg == "-h" || arg == "--help") {
            options.help = true;
            return result;
        }
        // Always the tool's version: the version word is --version-word here (the old name
        // stays in a port's pairs and in control lines, where "=" follows it).
        if (arg == "--version") {
            options.version = true;
            return result;
        }
        if (!arg.starts_with("--")) {
            result.error = "unexpected argument '" + arg + "'";
            return result;
        }
        const std::string name = arg.substr(2);
        // This test comes before the name is looked up, so an unknown option in last place is also
        // reported as needing a value.
        if (i + 1 >= arguments.size()) {
            result.error = arg + " needs a value";
            return result;
        }
        // The next argument is taken as it is, even with a leading dash, which lets --offset-x -5
        // work.
        const std::string& value = arguments[++i];
        if (name == "dir") {
            options.directory = value;
        } else if (name == "ports-file") {
            options.portsFile = value;
        } else if (name == "port") {
            // Kept as text until all arguments are read, because a common setting may follow the
            // port: --port 3 --baud 9600 still gives COM3 9600 baud.
            portArguments.push_back(value);
        } else if (findSetting(name)) {
            common.emplace_back(name, value);
        } else {
            result.error = "unknown option " + arg;
            return result;
        }
    }
    if (portArguments.empty()) {
        portArguments.emplace_back(kDefaultPort);
    }

    std::set<int> seen;
    for (const auto& portArgument : portArguments) {
        PortSettings port;
        // Each port starts from fresh settings and receives the whole common list again. A bad
        // common value is therefore reported here, not while the options are scanned.
        for (const auto& [name, value] : common) {
            if (auto error = applySetting(port, name, value)) {
                result.error = *error;
                return result;
            }
        }
        // Applied after the common list so that the port's own choices win: --baud 9600 --port
        // 3,baud=38400 ends at 38400.
        if (auto error = applyPortArgument(port, portArgument)) {
            result.error = *error;
            return result;
        }
        // Compared by number and not by text: --port 1 and --port 0x1 are both COM1, so the second
        // one is refused.
        if (!seen.insert(port.config.com).second) {
            result.error = "COM" + std::to_string(port.config.com) + " given twice";
            return result;
        }
        options.ports.push_back(port);
    }
    return result;
}

std::string usageText() {
    std::ostringstream out;
    out << "Usage: korvalin-sim [--dir DIR] [--ports-file FILE] [--SETTING VALUE]...\n"
           "                    [--port N[:KIND|:MODEL][,SETTING=VALUE]...]...\n"
           "\n"
        << HelpColumns("", kToolDescription, 0) << "\n";
    for (const auto& option : toolOptionHelp()) {
        out << HelpColumns("  " + std::string(option.term), option.text, kOptionColumn);
    }
    out << "\nSettings:\n";
    for (const auto& s : settingTable()) {
        out << HelpColumns("  " + std::string(s.name) + " " + std::string(s.argument),
                           settingHelp(s), kSettingColumn);
    }
    out << "\nModels (version word, firmware):\n";
    for (const auto& line : modelLines()) {
        out << "  " << line << "\n";
    }
    out << "\nWhile it runs, the tool reads control lines on standard input:\n";
    for (const auto& line : controlLineHelp()) {
        out << HelpColumns("  " + std::string(line.term), line.text, kOptionColumn + 2);
    }
    return out.str();
}

std::string versionText() {
    using namespace korvalin::program_version;
    // Appended piece by piece: GCC 12 sees a copy past the end of a temporary in a chain of +.
    std::string text = "korvalin-sim ";
    text.append(kFileVersion).append(" (").append(kProductName).append(")\n");
    return text.append(kLegalCopyright).append("\n");
}

}  // namespace korvalin::sim::tool
