// The named settings of a simulated port, shared by the command line, the per-port lists and
// the control lines read at run time.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "korvalin_sim/config.h"
#include "korvalin_sim/faults.h"

namespace korvalin::sim::tool {

struct PortSettings {
    PortConfig config;
    Faults faults;
};

struct SettingInfo {
    std::string_view name;
    std::string_view argument;
    std::string_view help;
    bool atRunTime;  // may change while the port serves
    // The tool's own default, applied to every port before any given setting; empty: the
    // port's default, which the help text names.
    std::string_view toolDefault = {};
};

std::span<const SettingInfo> settingTable();

// Applies name=value; the error text when the name is unknown or the value does not fit.
std::optional<std::string> applySetting(PortSettings& settings, std::string_view name,
                                        std::string_view value);

// "N", "N:KIND" or "N:MODEL", then ",name=value" pairs.
std::optional<std::string> applyPortArgument(PortSettings& settings, std::string_view portArgument);

const SettingInfo* findSetting(std::string_view name);

}  // namespace korvalin::sim::tool
