#pragma once
// The subcommands that run a view's acquisition thread: stream (CSV or JSON lines of the samples),
// status (one reading as the Status and Setup view shows it) and check (the installation
// assistant's measurements and verdicts).

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "command_line.h"
#include "ctl_connection.h"
#include "ctl_report.h"

namespace korvalin::ctl {

// Bad usage of stream, found before any port is opened.
void CheckStreamArguments(const CommandLine& line);
// Writes the CSV (with --json JSON lines) to the descriptor `out`, whole lines as they come. The
// signal that ended the stream early (SIGINT, SIGTERM, or SIGPIPE for a reader gone), or 0 when it
// ran its time.
int StreamCommand(Connection& connection, const CommandLine& line, int out);
Report StatusCommand(Connection& connection);

// What check prints on standard output (the summary table, with --json the report's JSON) and
// its exit status: 0 when every verdict passed, 5 otherwise; or nothing and the shell's status
// for the signal that stopped it. A report file that cannot be written is exit status 4.
struct CheckResult {
    std::string output;
    int status = 0;
};
CheckResult CheckCommand(Connection& connection, const CommandLine& line);

// The data file's column header as a CSV header line ("Pos,xAD,yAD,Time").
std::string CsvHeader(std::string_view columnHeader);
// A data file's sample line (TAB-separated, with the format's TAB widths) as a CSV line.
std::string CsvLine(std::string_view sampleLine);
// The fields of a CSV line.
std::vector<std::string> CsvFields(std::string_view csvLine);
// A CSV line as one JSON object, the columns as keys and the fields as numbers.
std::string JsonLine(std::span<const std::string> columns, std::string_view csvLine);

}  // namespace korvalin::ctl
