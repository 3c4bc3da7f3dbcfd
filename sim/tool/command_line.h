// The tool's command line: where the links go, which ports to serve and how.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "settings.h"

namespace korvalin::sim::tool {

struct ToolOptions {
    std::filesystem::path directory = "/tmp/korvalin-sim";
    std::optional<std::filesystem::path> portsFile;
    std::vector<PortSettings> ports;
    bool help = false;
};

struct ParseResult {
    ToolOptions options;
    std::optional<std::string> error;
};

ParseResult parseCommandLine(const std::vector<std::string>& arguments);
std::string usageText();

}  // namespace korvalin::sim::tool
