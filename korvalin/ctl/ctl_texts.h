#pragma once
// The help texts of korvalinctl: --help prints them and the man page is generated from them, so
// the two never disagree.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvalin::ctl {

struct SubcommandHelp {
    std::string_view name;      // as typed: "set", "center-index"
    std::string_view synopsis;  // the arguments after the name
    std::string_view summary;   // one line
    std::string_view details;   // paragraphs separated by blank lines
};

struct OptionHelp {
    std::string_view option;  // "--port N"
    std::string_view text;
};

inline constexpr std::string_view kProgramName = "korvalinctl";
inline constexpr std::string_view kProgramSummary =
    "set up and query Korvalin encoder electronics from a shell";
inline constexpr std::string_view kProgramDescription =
    "korvalinctl talks to the electronics without the window, for production lines and scripts. "
    "It finds them as the program does (every serial port in turn, USB adapters first, or the "
    "ports named by BVCMDS_PORTS) unless --port or --device names one. Setting commands act at "
    "once, without the confirmations of the window, and apply the same range rules.";

std::span<const SubcommandHelp> Subcommands();
std::span<const OptionHelp> Options();
std::span<const OptionHelp> ExitStatuses();
std::optional<SubcommandHelp> FindSubcommand(std::string_view name);

// The paragraphs of a text, which blank lines separate.
std::vector<std::string_view> ParagraphsOf(std::string_view text);

// The text of `korvalinctl --help`, and of `korvalinctl SUBCOMMAND --help`, for a terminal of
// 80 columns.
std::string ProgramUsage();
std::string SubcommandUsage(const SubcommandHelp& help);

}  // namespace korvalin::ctl
