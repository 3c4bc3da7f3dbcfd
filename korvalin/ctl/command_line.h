#pragma once
// korvalinctl's arguments: the subcommand with its words and the options, which may stand
// before or after it. Anything that does not fit is bad usage (CtlFailure).

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace korvalin::ctl {

inline constexpr double kDefaultStreamSeconds = 5.0;
inline constexpr double kMaxStreamSeconds = 86400.0;

struct CommandLine {
    bool help = false;
    std::string subcommand;  // empty when none was given
    std::vector<std::string> arguments;
    std::optional<int> port;
    std::optional<std::string> device;
    bool json = false;
    std::optional<double> seconds;
};

CommandLine ParseCommandLine(std::span<const std::string> words);

// The one argument a subcommand takes from the listed choices, or bad usage.
const std::string& ChoiceArgument(const CommandLine& line, std::span<const std::string> choices);

}  // namespace korvalin::ctl
