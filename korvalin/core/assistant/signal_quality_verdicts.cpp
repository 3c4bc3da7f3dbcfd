#include "core/assistant/signal_quality_verdicts.h"

#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "core/assistant/verdict_limits.h"

namespace korvalin {
namespace {

// The limits are upper bounds on size, so the sign is dropped: -4 % is judged like 4 %.
Verdict OffsetVerdict(double percent, const AcceptanceProfile& profile) {
    return VerdictOf(std::abs(percent), profile.offsetPercent);
}

Verdict AmplitudeRatioVerdict(double ratio, const AcceptanceProfile& profile) {
    return VerdictOf(ratio, profile.amplitudeRatio);
}

Verdict PhaseErrorVerdict(double degrees, const AcceptanceProfile& profile) {
    return VerdictOf(std::abs(degrees), profile.phaseErrorDegrees);
}

struct JudgedFigure {
    double SignalQuality::*value;
    Verdict SignalQualityVerdicts::*verdict;
    Verdict (*judge)(double, const AcceptanceProfile&);
    double ideal;
};

const std::array<JudgedFigure, 4> kJudgedFigures{{
    {&SignalQuality::offsetXPercent, &SignalQualityVerdicts::offsetX, OffsetVerdict, 0.0},
    {&SignalQuality::offsetYPercent, &SignalQualityVerdicts::offsetY, OffsetVerdict, 0.0},
    {&SignalQuality::amplitudeRatio, &SignalQualityVerdicts::amplitudeRatio, AmplitudeRatioVerdict,
     1.0},
    {&SignalQuality::phaseErrorDegrees, &SignalQualityVerdicts::phaseError, PhaseErrorVerdict, 0.0},
}};

// Orders readings of one figure from best to worst. A NaN fails and, being no distance at all,
// counts as the farthest.
std::pair<Verdict, double> Badness(const JudgedFigure& figure, double value,
                                   const AcceptanceProfile& profile) {
    const double distance = std::abs(value - figure.ideal);
    return {figure.judge(value, profile),
            std::isnan(distance) ? std::numeric_limits<double>::infinity() : distance};
}

}  // namespace

Verdict SignalQualityVerdicts::Overall() const {
    const std::array<Verdict, 4> all{offsetX, offsetY, amplitudeRatio, phaseError};
    return WorstOf(all);
}

SignalQualityVerdicts JudgeSignalQuality(const SignalQuality& quality,
                                         const AcceptanceProfile& profile) {
    SignalQualityVerdicts verdicts;
    for (const JudgedFigure& figure : kJudgedFigures) {
        verdicts.*figure.verdict = figure.judge(quality.*figure.value, profile);
    }
    return verdicts;
}

std::optional<SignalQualitySurvey> SurveySignalQuality(std::span<const SignalQuality> readings,
                                                       const AcceptanceProfile& profile) {
    if (readings.empty()) {
        return std::nullopt;
    }
    SignalQualitySurvey survey{readings.front(), {}, readings.size(), {}};
    for (const JudgedFigure& figure : kJudgedFigures) {
        double sum = 0.0;
        for (const SignalQuality& reading : readings) {
            const double value = reading.*figure.value;
            sum += value;
            if (Badness(figure, value, profile) >
                Badness(figure, survey.worst.*figure.value, profile)) {
                survey.worst.*figure.value = value;
            }
        }
        survey.mean.*figure.value = sum / static_cast<double>(readings.size());
    }
    survey.verdicts = JudgeSignalQuality(survey.worst, profile);
    return survey;
}

}  // namespace korvalin
