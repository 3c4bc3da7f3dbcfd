#pragma once
// The subcommands that do one thing and report it. Each reads or changes the electronics
// through the program's own link operations and rules; a failed exchange ends the run with
// exit status 4.

#include "command_line.h"
#include "ctl_connection.h"
#include "ctl_report.h"

namespace korvalin::ctl {

Report ScanReport(const Connection& connection);
Report InfoCommand(Connection& connection);
// Bad usage of get or set, found before any port is opened.
void CheckSettingArguments(const CommandLine& line);
Report GetCommand(Connection& connection, const CommandLine& line);
Report SetCommand(Connection& connection, const CommandLine& line);
Report CenterIndexCommand(Connection& connection);
Report ZeroCommand(Connection& connection);
Report ResetCommand(Connection& connection);
// The engineering display's twenty values, hexadecimal as it shows them.
Report RegistersCommand(Connection& connection);

}  // namespace korvalin::ctl
