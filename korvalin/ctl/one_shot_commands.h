#pragma once
// The subcommands that do one thing and report it. Each reads or changes the electronics
// through the program's own link operations and rules; a failed exchange ends the run with
// exit status 4.

#include <span>
#include <string>
#include <vector>

#include "command_line.h"
#include "ctl_connection.h"
#include "ctl_failure.h"
#include "ctl_report.h"

namespace korvalin::ctl {

Report ScanReport(const Connection& connection);
Report InfoCommand(Connection& connection);
// Bad usage of get or set, found before any port is opened.
void CheckSettingArguments(const CommandLine& line);
Report GetCommand(Connection& connection, const CommandLine& line);
Report SetCommand(Connection& connection, const CommandLine& line);
// The items of the window's frequency or index mode list, the present one marked.
Report FrequenciesCommand(Connection& connection);
Report CenterIndexCommand(Connection& connection);
Report ZeroCommand(Connection& connection);
Report ResetCommand(Connection& connection);
// The engineering display's twenty values, hexadecimal as it shows them.
Report RegistersCommand(Connection& connection);

// --version: the program's name and version, and the copyright; no port is opened.
Report VersionReport();

// One item of the window's frequency or index mode list: the name set takes besides the
// setting number ("12.5 MHz", "clear-all") and the prompt's text.
struct SettingChoice {
    std::string name;
    std::string text;
};

std::vector<SettingChoice> SettingChoices(int typeCode);

// The item (0 ...) that a setting number (1 ...), a name or a prompt text names, the names and
// texts in either case; bad usage that lists the choices otherwise.
int ChosenSetting(const std::string& text, std::span<const SettingChoice> choices,
                  const std::string& model);

// What --json prints for a run that failed: the empty list for a scan that found nothing (scan
// lists what it finds), otherwise {"error": the sentence, "exit": the exit status}.
std::string FailureJson(const CommandLine& line, const CtlFailure& failure);

}  // namespace korvalin::ctl
