#pragma once
// korvalinctl's arguments: the subcommand with its words and the options, which may stand
// before or after it. "--" ends the options; a word that starts with a minus and a digit is a
// value (a negative number), never an option. Anything that does not fit is bad usage.

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace korvalin::ctl {

inline constexpr double kDefaultStreamSeconds = 5.0;
// Each measurement of check: time enough to move an axis over its travel.
inline constexpr double kDefaultCheckSeconds = 10.0;
inline constexpr double kMaxStreamSeconds = 86400.0;
// The COM numbers the library takes (bvcmds.h); the search stops one short of the last.
inline constexpr int kFirstPort = 1;
inline constexpr int kLastPort = 256;

struct CommandLine {
    bool help = false;
    bool version = false;
    bool list = false;       // set frequency --list
    std::string subcommand;  // empty when none was given
    std::vector<std::string> arguments;
    std::optional<int> port;
    std::optional<std::string> device;
    bool json = false;
    std::optional<double> seconds;
    std::optional<std::string> profile;  // check: the acceptance profile file
    std::optional<std::string> report;   // check: the HTML report file
};

// The words read as far as they go, and the first thing wrong with them: a caller knows --json
// and the subcommand even of a command line it refuses, so the refusal can be JSON too.
struct ReadWords {
    CommandLine line;
    std::optional<std::string> badUsage;  // one sentence
};

ReadWords ReadCommandLine(std::span<const std::string> words);

// ReadCommandLine, with bad usage thrown (CtlFailure).
CommandLine ParseCommandLine(std::span<const std::string> words);

// The one argument a subcommand takes from the listed choices, or bad usage.
const std::string& ChoiceArgument(const CommandLine& line, std::span<const std::string> choices);

}  // namespace korvalin::ctl
