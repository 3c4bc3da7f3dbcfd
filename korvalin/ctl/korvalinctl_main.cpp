// korvalinctl: the electronics from a shell. Parses the command line, connects, runs one
// subcommand and turns its outcome into the exit status and one sentence on standard error
// (with --json also a JSON object on standard output).

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "acquisition_commands.h"
#include "command_line.h"
#include "ctl_connection.h"
#include "ctl_failure.h"
#include "ctl_texts.h"
#include "one_shot_commands.h"
#include "standard_descriptors.h"
#include "stop_signals.h"

using namespace korvalin::ctl;

namespace {

// Help and the version are asked for by the caller: they go to standard output and end as
// done, without opening any port.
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

bool PrintVersion(const CommandLine& line) {
    if (!line.version) {
        return false;
    }
    const Report report = VersionReport();
    std::fputs((line.json ? report.Json() : report.Text()).c_str(), stdout);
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
        return line.list ? FrequenciesCommand(connection) : SetCommand(connection, line);
    }
    if (name == "frequencies") {
        return FrequenciesCommand(connection);
    }
    if (name == "registers") {
        return RegistersCommand(connection);
    }
    if (name == "center-index") {
        return CenterIndexCommand(connection);
    }
    return name == "zero" ? ZeroCommand(connection) : ResetCommand(connection);
}

// The exit status: done, a check that did not pass, or the shell's for the signal that cut a
// stream or a check short.
int Run(const CommandLine& line) {
    CheckSubcommand(line);
    Connection connection = Connect(line);
    int status = 0;
    try {
        if (line.subcommand == "stream") {
            const int signal = StreamCommand(connection, line, STDOUT_FILENO);
            status = signal == 0 ? 0 : SignalExitStatus(signal);
        } else if (line.subcommand == "check") {
            const CheckResult result = CheckCommand(connection, line);
            std::fputs(result.output.c_str(), stdout);
            status = result.status;
        } else {
            const Report report = OneShot(connection, line);
            std::fputs((line.json ? report.Json() : report.Text()).c_str(), stdout);
        }
    } catch (...) {
        Release(connection);
        throw;
    }
    Release(connection);
    return status;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Before anything opens a file, so that no port becomes standard output.
    if (!KeepStandardDescriptorsOpen()) {
        return static_cast<int>(ExitCode::CommunicationFailure);
    }
    const std::vector<std::string> words(argv + 1, argv + argc);
    const ReadWords read = ReadCommandLine(words);
    const CommandLine& line = read.line;
    try {
        if (read.badUsage) {
            BadUsage(*read.badUsage);
        }
        const int status = PrintHelp(line) || PrintVersion(line) ? 0 : Run(line);
        if (std::fflush(stdout) != 0) {
            CommunicationFailed("The result could not be written to standard output.");
        }
        return status;
    } catch (const CtlFailure& failure) {
        std::fprintf(stderr, "korvalinctl: %s\n", failure.what());
        if (line.json) {
            std::fputs(FailureJson(line, failure).c_str(), stdout);
            std::fflush(stdout);
        }
        return static_cast<int>(failure.Code());
    }
}
