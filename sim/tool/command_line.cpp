#include "command_line.h"

#include <cstdio>
#include <set>
#include <sstream>
#include <utility>

#include "korvalin_sim/models.h"

namespace korvalin::sim::tool {

namespace {

// Left alone, the tool shows a head sweeping over the whole scale, so every view has life.
constexpr const char* kToolMotion = "sweep:0:100:8";
constexpr const char* kDefaultPort = "1";

}  // namespace

ParseResult parseCommandLine(const std::vector<std::string>& arguments) {
    ParseResult result;
    auto& options = result.options;
    std::vector<std::pair<std::string, std::string>> common{{"motion", kToolMotion}};
    std::vector<std::string> portArguments;

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        if (arg == "-h" || arg == "--help") {
            options.help = true;
            return result;
        }
        if (!arg.starts_with("--")) {
            result.error = "unexpected argument '" + arg + "'";
            return result;
        }
        const std::string name = arg.substr(2);
        if (i + 1 >= arguments.size()) {
            result.error = arg + " needs a value";
            return result;
        }
        const std::string& value = arguments[++i];
        if (name == "dir") {
            options.directory = value;
        } else if (name == "ports-file") {
            options.portsFile = value;
        } else if (name == "port") {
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
        for (const auto& [name, value] : common) {
            if (auto error = applySetting(port, name, value)) {
                result.error = *error;
                return result;
            }
        }
        if (auto error = applyPortArgument(port, portArgument)) {
            result.error = *error;
            return result;
        }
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
           "Plays the encoder electronics on pseudo-terminals. Every port gets the link\n"
           "DIR/comN to its terminal. Once serving, the first line on standard output is the\n"
           "value of BVCMDS_PORTS that leads the library there (\"N=PATH;N=PATH\").\n"
           "SIGINT or SIGTERM stop the tool and remove the links.\n"
           "\n"
           "  --dir DIR          directory of the links (/tmp/korvalin-sim)\n"
           "  --ports-file FILE  also write the BVCMDS_PORTS value to FILE\n"
           "  --port PORT        a port to serve; repeat for more (default: 1)\n"
           "                     PORT is N, N:KIND or N:MODEL, then ,SETTING=VALUE pairs,\n"
           "                     e.g. 3:orla-x,baud=9600  4:silent  5:other  6:nira\n"
           "  --SETTING VALUE    a setting for every port (a port's own pairs win)\n"
           "  -h, --help         this text\n"
           "\n"
           "Settings:\n";
    for (const auto& s : settingTable()) {
        std::string left = "  " + std::string(s.name) + " " + std::string(s.argument);
        out << left;
        if (left.size() < 40) {
            out << std::string(40 - left.size(), ' ');
        } else {
            out << "\n" << std::string(40, ' ');
        }
        out << s.help << "\n";
    }
    out << "\nThe tool's motion is sweep:0:100:8 unless given.\n"
           "\nModels (version word, firmware):\n";
    for (const auto& preset : modelPresets()) {
        const auto type = electronicsTypeOf(preset.identity.versionWord);
        char line[96];
        std::snprintf(line, sizeof line, "  %-16s 0x%04X 0x%04X  %s\n",
                      std::string(preset.name).c_str(), preset.identity.versionWord,
                      preset.identity.firmwareVersion,
                      !type                                      ? "rejected: unknown family"
                      : preset.identity.firmwareVersion > 0x01FF ? "rejected: firmware"
                                                                 : "");
        out << line;
    }
    out << "\nWhile it runs, the tool reads control lines on standard input:\n"
           "  N SETTING=VALUE...   change a port (any setting but kind and seed)\n"
           "  N silence=MS         the port hears and says nothing for MS milliseconds\n"
           "  N hangup             close the terminal under the host\n"
           "  N comeback           a fresh terminal behind the same link\n"
           "  N counters           print what the port has seen and sent\n";

    return out.str();
}

}  // namespace korvalin::sim::tool
