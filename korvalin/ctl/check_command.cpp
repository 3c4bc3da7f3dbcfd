// check: the installation assistant's measurements and verdicts from a shell, for a production
// line whose axis moves by itself. The report is the window's: the same rows, verdicts and files.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "acquisition_commands.h"
#include "check_measurements.h"
#include "core/assistant/acceptance_profile.h"
#include "core/electronics/electronics_type.h"
#include "core/program_version.h"
#include "core/report/report_device.h"
#include "core/report/report_files.h"
#include "core/report/report_summary.h"
#include "core/settings/settings_directory.h"
#include "core/settings/settings_file.h"
#include "core/settings/units.h"
#include "core/text/concat.h"
#include "ctl_failure.h"
#include "stop_signals.h"

namespace korvalin::ctl {
namespace {

constexpr std::string_view kNoVerdict = "-";
constexpr std::string_view kColumnGap = "  ";

// The profile named with --profile, or the settings folder's as the window loads it; what had
// to be replaced is told on standard error before the measurements start.
AcceptanceProfileReading CheckProfile(const CommandLine& line) {
    AcceptanceProfileReading reading = line.profile
                                           ? ReadAcceptanceProfileFile(*line.profile)
                                           : LoadAcceptanceProfile(DefaultSettingsDirectory());
    for (const std::string& message : reading.messages) {
        std::fprintf(stderr, "korvalinctl: %s\n", message.c_str());
    }
    return reading;
}

// The electronics as the window's readouts show them, and the user's units from the settings
// folder.
void DescribeInstallation(Connection& connection, InstallationReport& report) {
    const ElectronicsLink& link = connection.Link();
    const int typeCode = connection.TypeCode();
    Settings settings = LoadSettings(DefaultSettingsDirectory());
    UnitState units;
    std::string resolution = UpdateResolution(
        settings, units, {link.InterpDepth(), typeCode, MaxInterpolation(typeCode)});
    report.device =
        DescribeDevice(link, static_cast<std::uint8_t>(typeCode), std::move(resolution));
    report.units = ReportUnitsOf(settings, units);
}

// Characters, not bytes: the figures carry a degree sign.
std::size_t TextWidth(std::string_view text) {
    std::size_t width = 0;
    for (const char c : text) {
        width += (static_cast<unsigned char>(c) & 0xC0) == 0x80 ? 0 : 1;
    }
    return width;
}

std::string Padded(std::string_view text, std::size_t width) {
    return Concat({text, std::string(width - std::min(width, TextWidth(text)), ' ')});
}

// The summary rows in columns, then the overall verdict.
std::string SummaryTable(const InstallationReport& report) {
    const std::vector<SummaryRow> rows = SummaryRows(report);
    std::size_t checkWidth = TextWidth("Check");
    std::size_t figureWidth = TextWidth("Figure");
    for (const SummaryRow& row : rows) {
        checkWidth = std::max(checkWidth, TextWidth(row.check));
        figureWidth = std::max(figureWidth, TextWidth(row.figure));
    }
    const auto line = [&](std::string_view check, std::string_view figure,
                          std::string_view verdict) {
        return Concat({Padded(check, checkWidth), kColumnGap, Padded(figure, figureWidth),
                       kColumnGap, verdict, "\n"});
    };
    std::string table = line("Check", "Figure", "Verdict");
    for (const SummaryRow& row : rows) {
        table += line(row.check, row.figure, row.verdict ? VerdictText(*row.verdict) : kNoVerdict);
    }
    return Concat({table, "\nOverall verdict: ", VerdictText(OverallVerdict(report)), "\n"});
}

void WriteReportFiles(const std::filesystem::path& html, const InstallationReport& report) {
    const std::filesystem::path json = JsonPathBeside(html);
    if (!WriteReportFile(html, ReportHtml(report))) {
        CommunicationFailed("The report could not be written to " + html.string() + ".");
    }
    if (!WriteReportFile(json, ReportJson(report))) {
        CommunicationFailed("The report's JSON could not be written to " + json.string() + ".");
    }
}

bool Stopped() {
    return StopSignals::Received() != 0;
}

}  // namespace

CheckResult CheckCommand(Connection& connection, const CommandLine& line) {
    const StopSignals signals;
    const AcceptanceProfileReading profile = CheckProfile(line);
    InstallationReport report;
    report.programVersion = std::string(program_version::kFileVersion);
    report.taken = CurrentLocalDateTime();
    report.profile = profile.profile;
    report.profileMessages = profile.messages;
    DescribeInstallation(connection, report);
    const auto each = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::duration<double>(line.seconds.value_or(kDefaultCheckSeconds)));
    {
        CheckMeasurements measure(connection, Stopped);
        report.strength = measure.Strength(each, profile.profile);
        if (!Stopped()) {
            report.quality = measure.Quality(each, profile.profile);
        }
        if (!Stopped()) {
            report.index = measure.Index(profile.profile);
        }
    }
    if (const int signal = StopSignals::Received(); signal != 0) {
        return {"", SignalExitStatus(signal)};
    }
    if (line.report) {
        WriteReportFiles(*line.report, report);
    }
    const bool passed = OverallVerdict(report) == Verdict::Pass;
    return {line.json ? ReportJson(report) : SummaryTable(report),
            static_cast<int>(passed ? ExitCode::Done : ExitCode::NotPassed)};
}

}  // namespace korvalin::ctl
