#pragma once
// What the soak measures and checks, and the report that prints each figure beside its goal.

#include <cstdint>
#include <string>
#include <vector>

namespace korvalin::testing_support {

struct SoakFigures {
    double seconds = 0.0;
    int viewSwitches = 0;
    int engineeringOpens = 0;          // opened, refreshed and closed
    int acquisitionClicks = 0;         // Acquire, Stop, Back, View
    std::uint64_t bytesSent = 0;       // by the device
    double bytesCorrupted = 0.0;       // expected from the per-byte chances (the device draws)
    double bytesDropped = 0.0;         // likewise
    std::uint64_t brokenRequests = 0;  // frames of the host the device found broken
    int faultsInjected = 0;            // stray bursts, silences and hang-ups
    int faultsRecovered = 0;           // ... after which live samples arrived again
    int recoveryPrompts = 0;           // answered Yes (reconnect)
    int ringViolations = 0;            // ring indices outside their capacity
    int replayChecks = 0;              // replay steps watched
    int orderViolations = 0;  // negative or non-finite intervals; a replay going back in time
    double maxEventLatencyMs = 0.0;  // main thread: how late a 50 ms timer ticked at worst
    double maxFaultLatencyMs = 0.0;  // ... while a fault was injected and recovered from
    double memoryGrowthMb = 0.0;     // resident memory, end minus the baseline
    double baselineAtSeconds = 0.0;  // when the baseline was taken
    double cpuPercent = 0.0;         // of one core, the whole process (simulator included)
    std::vector<std::string> failures;
};

// The figures beside their goals, one a line.
std::string Report(const SoakFigures& figures);

// True when every check held; timing figures (latency, CPU) are reported, never judged.
bool Passed(const SoakFigures& figures);

}  // namespace korvalin::testing_support
