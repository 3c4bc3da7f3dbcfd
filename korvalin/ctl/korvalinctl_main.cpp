// korvalinctl: the electronics from a shell. Parses the command line, connects, runs one
// subcommand and turns its outcome into the exit status and one sentence on standard error.

#include <cstdio>
#include <string>
#include <vector>

#include "acquisition_commands.h"
#include "command_line.h"
#include "ctl_connection.h"
#include "ctl_failure.h"
#include "ctl_texts.h"
#include "one_shot_commands.h"

using namespace korvalin::ctl;

namespace {

// Help is asked for by the caller: it goes to standard output and ends as done.
bool PrintHelp(const CommandLine& line) {
    if (!line.help) {
        return false;
    }
    if (line.subcommand.empty()) {
        std::fputs(ProgramUsage().c_str(), stdout);
        return true;
    }
    const std::optional<SubcommandHelp> help = FindSubcommand(line.subcommand);
    if (!help) {
        BadUsage("Unknown subcommand \"" + line.subcommand + "\"; see korvalinctl --help.");
    }
    std::fputs(SubcommandUsage(*help).c_str(), stdout);
    return true;
}

void CheckSubcommand(const CommandLine& line) {
    if (line.subcommand.empty()) {
        BadUsage("A subcommand is missing; see korvalinctl --help.");
    }
    if (!FindSubcommand(line.subcommand)) {
        BadUsage("Unknown subcommand \"" + line.subcommand + "\"; see korvalinctl --help.");
    }
    const bool takesArguments =
        line.subcommand == "get" || line.subcommand == "set" || line.subcommand == "stream";
    if (!takesArguments && !line.arguments.empty()) {
        BadUsage(line.subcommand + " takes no arguments.");
    }
    if (line.subcommand == "get" || line.subcommand == "set") {
        CheckSettingArguments(line);
    } else if (line.subcommand == "stream") {
        CheckStreamArguments(line);
    }
}

Report OneShot(Connection& connection, const CommandLine& line) {
    const std::string& name = line.subcommand;
    if (name == "scan") {
        return ScanReport(connection);
    }
    if (name == "info") {
        return InfoCommand(connection);
    }
    if (name == "status") {
        return StatusCommand(connection);
    }
    if (name == "get") {
        return GetCommand(connection, line);
    }
    if (name == "set") {
        return SetCommand(connection, line);
    }
    if (name == "registers") {
        return RegistersCommand(connection);
    }
    if (name == "center-index") {
        return CenterIndexCommand(connection);
    }
    return name == "zero" ? ZeroCommand(connection) : ResetCommand(connection);
}

void Run(const CommandLine& line) {
    CheckSubcommand(line);
    Connection connection = Connect(line);
    try {
        if (line.subcommand == "stream") {
            StreamCommand(connection, line, stdout);
        } else {
            const Report report = OneShot(connection, line);
            std::fputs((line.json ? report.Json() : report.Text()).c_str(), stdout);
        }
    } catch (...) {
        Release(connection);
        throw;
    }
    Release(connection);
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::vector<std::string> words(argv + 1, argv + argc);
    try {
        const CommandLine line = ParseCommandLine(words);
        if (!PrintHelp(line)) {
            Run(line);
        }
        return std::fflush(stdout) == 0 ? 0 : static_cast<int>(ExitCode::CommunicationFailure);
    } catch (const CtlFailure& failure) {
        std::fprintf(stderr, "korvalinctl: %s\n", failure.what());
        return static_cast<int>(failure.Code());
    }
}
