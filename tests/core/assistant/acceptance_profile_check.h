#pragma once
// What the acceptance profile reader must guarantee for any input, shared by the fuzzer and the
// random input test: every value inside its range, no pass limit beyond its fail limit, every
// message one line, and the profile read writes out to a text that reads back to it unchanged
// and without a message.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "core/assistant/acceptance_profile.h"

namespace korvalin::testing_support {

// Empty when `input` meets every guarantee; otherwise what went wrong.
inline std::string AcceptanceProfileReaderProblem(std::string_view input) {
    const AcceptanceProfileReading reading = ParseAcceptanceProfile(input);
    const AcceptanceProfile& p = reading.profile;
    if (p.strengthPassBand == SignalBand::Poor) {
        return "the strength pass band is poor, which passes everything";
    }
    struct Bounded {
        const char* name;
        double value;
        double low;
        double high;
    };
    const Bounded values[] = {
        {"weak travel pass", p.weakTravelPercent.pass, 0.0, 100.0},
        {"weak travel fail", p.weakTravelPercent.fail, 0.0, 100.0},
        {"offset pass", p.offsetPercent.pass, 0.0, 100.0},
        {"offset fail", p.offsetPercent.fail, 0.0, 100.0},
        {"ratio pass low", p.amplitudeRatio.passLow, 0.5, 1.0},
        {"ratio pass high", p.amplitudeRatio.passHigh, 1.0, 2.0},
        {"ratio fail low", p.amplitudeRatio.failLow, 0.5, 1.0},
        {"ratio fail high", p.amplitudeRatio.failHigh, 1.0, 2.0},
        {"phase pass", p.phaseErrorDegrees.pass, 0.0, 45.0},
        {"phase fail", p.phaseErrorDegrees.fail, 0.0, 45.0},
        {"minimum travel", static_cast<double>(p.minimumTravelCounts), 1.0,
         static_cast<double>(std::numeric_limits<std::int32_t>::max())},
        {"index time-out", p.indexTimeoutSeconds, 1.0, 600.0},
        {"distance pass", p.distanceErrorPpm.pass, 0.0, 1e6},
        {"distance fail", p.distanceErrorPpm.fail, 0.0, 1e6},
    };
    for (const Bounded& v : values) {
        if (!(v.value >= v.low && v.value <= v.high)) {
            return std::string(v.name) + " outside its range";
        }
    }
    if (p.weakTravelPercent.pass > p.weakTravelPercent.fail ||
        p.offsetPercent.pass > p.offsetPercent.fail ||
        p.amplitudeRatio.passLow < p.amplitudeRatio.failLow ||
        p.amplitudeRatio.passHigh > p.amplitudeRatio.failHigh ||
        p.phaseErrorDegrees.pass > p.phaseErrorDegrees.fail ||
        p.distanceErrorPpm.pass > p.distanceErrorPpm.fail) {
        return "a pass limit beyond its fail limit";
    }
    for (const std::string& message : reading.messages) {
        if (message.find_first_of("\r\n") != std::string::npos) {
            return "a message of more than one line";
        }
    }
    const AcceptanceProfileReading reread = ParseAcceptanceProfile(AcceptanceProfileText(p));
    if (reread.profile != p) {
        return "the written profile reads back different";
    }
    if (!reread.messages.empty()) {
        return "the written profile reads back with a message: " + reread.messages.front();
    }
    return {};
}

}  // namespace korvalin::testing_support
