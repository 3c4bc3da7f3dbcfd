#pragma once
// The signal quality figures of the encoder signal view (offsets, amplitude ratio, phase error)
// judged by the acceptance profile, one reading or the readings taken along the travel.

#include <cstddef>
#include <optional>
#include <span>

#include "core/assistant/acceptance_profile.h"
#include "core/assistant/verdict.h"
#include "core/views/encoder_signal/signal_quality.h"

namespace korvalin {

struct SignalQualityVerdicts {
    Verdict offsetX = Verdict::Pass;
    Verdict offsetY = Verdict::Pass;
    Verdict amplitudeRatio = Verdict::Pass;
    Verdict phaseError = Verdict::Pass;

    bool operator==(const SignalQualityVerdicts&) const = default;

    Verdict Overall() const;
};

SignalQualityVerdicts JudgeSignalQuality(const SignalQuality& quality,
                                         const AcceptanceProfile& profile);

// Per figure, the worst reading and the mean of all. The worst is the one with the worst verdict,
// of those the farthest from the ideal (0 %, 0 %, 1, 0°); it keeps its sign. The verdicts are
// the worst readings'.
struct SignalQualitySurvey {
    SignalQuality worst;
    SignalQuality mean;
    std::size_t readings = 0;
    SignalQualityVerdicts verdicts;
};

// Nothing without readings.
std::optional<SignalQualitySurvey> SurveySignalQuality(std::span<const SignalQuality> readings,
                                                       const AcceptanceProfile& profile);

}  // namespace korvalin
