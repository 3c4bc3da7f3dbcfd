/*
 * Turns the figures of a finished soak run into a text table and a pass or fail verdict. Report
 * builds the table row by row, with Number formatting measured values and Line setting each beside
 * its goal. Passed reads the same figures separately and never looks at the text, so a row can
 * miss its printed goal while the run still passes. Both only read the figures, which must be
 * complete before either is called.
 */
#include "soak_figures.h"

#include <cstdio>

namespace korvalin::testing_support {
namespace {

// These goals appear only in the report's text; changing one does not change the verdict.
constexpr double kMemoryGrowthGoalMb = 5.0;
constexpr double kCpuGoalPercent = 5.0;
constexpr double kLatencyGoalMs = 50.0;

// Short names and values are padded, longer ones push the columns right. The text before the goal
// takes at least 72 characters, so a goal beyond 126 would be cut along with the line break.
std::string Line(const char* name, const std::string& value, const std::string& goal) {
    char line[200];
    std::snprintf(line, sizeof line, "  %-44s %-18s goal: %s\n", name, value.c_str(), goal.c_str());
    return line;
}

// Rounding can hide a near miss: 4.96 MB prints as 5.0 MB.
std::string Number(double value, const char* unit) {
    char text[48];
    std::snprintf(text, sizeof text, "%.1f %s", value, unit);
    return text;
}

}  // namespace

std::string Report(const SoakFigures& f) {
    std::string text = "soak: " + Number(f.seconds, "s") + " live under faults\n";
    // Not measured: a crashed run would never get here to print it.
    text += Line("crashes", "0 (still running)", "0");
    text += Line("view switches / acquisition clicks",
                 std::to_string(f.viewSwitches) + " / " + std::to_string(f.acquisitionClicks),
                 "every view, Acquire/Stop/Back/View");
    text += Line("engineering window opened and closed", std::to_string(f.engineeringOpens),
                 "refreshes shown, previous view back");
    text += Line("device bytes sent", std::to_string(f.bytesSent), "-");
    // The slash is passed as a unit, so 1500 and 500 print as 1500.0 / 500.0.
    text += Line("  of them corrupted / dropped (about)",
                 Number(f.bytesCorrupted, "/") + " " + Number(f.bytesDropped, ""),
                 "1 % of frames corrupted");
    text += Line("host frames the device found broken", std::to_string(f.brokenRequests), "-");
    text += Line("faults (stray, silence, hang-up) recovered",
                 std::to_string(f.faultsRecovered) + " of " + std::to_string(f.faultsInjected),
                 "recovery after every fault");
    text += Line("recovery prompts answered Yes", std::to_string(f.recoveryPrompts), "-");
    text += Line("ring indices outside capacity", std::to_string(f.ringViolations), "0");
    // The count in brackets matters: 0 violations over 0 watched steps says nothing about replay.
    text +=
        Line("samples out of order (replay steps watched)",
             std::to_string(f.orderViolations) + " (" + std::to_string(f.replayChecks) + ")", "0");
    text += Line("event latency max", Number(f.maxEventLatencyMs, "ms"),
                 "window answering (< " + Number(kLatencyGoalMs, "ms") + ")");
    text += Line("  ... during faults and recovery", Number(f.maxFaultLatencyMs, "ms"),
                 "window answering (< " + Number(kLatencyGoalMs, "ms") + ")");
    // Without a baseline both numbers stay at 0.0.
    text += Line(
        "memory growth", Number(f.memoryGrowthMb, "MB"),
        "< " + Number(kMemoryGrowthGoalMb, "MB") + " after " + Number(f.baselineAtSeconds, "s"));
    text += Line("CPU (window + simulator)", Number(f.cpuPercent, "% of a core"),
                 "< " + Number(kCpuGoalPercent, "%"));
    for (const std::string& failure : f.failures) {
        text += "  FAILED: " + failure + "\n";
    }
    return text;
}

bool Passed(const SoakFigures& f) {
    // With no faults injected 0 equals 0 holds, so a run that never went live fails through its
    // failures entry.
    return f.failures.empty() && f.faultsRecovered == f.faultsInjected && f.ringViolations == 0 &&
           f.orderViolations == 0;
}

}  // namespace korvalin::testing_support
