#pragma once
// The texts the installation assistant's pages show beside their plots: the strength figures and
// shares, the stretches by position, the signal quality figures and the known-distance check,
// positions in the user's units (PositionText).

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/assistant/acceptance_profile.h"
#include "core/assistant/distance_check.h"
#include "core/assistant/signal_quality_verdicts.h"
#include "core/assistant/strength_survey.h"
#include "core/report/installation_report.h"
#include "core/views/encoder_signal/signal_quality.h"
#include "core/views/status/status_view_model.h"

namespace korvalin {

// "Optimal", "Good", "Marginal", "Poor": the status display's bands as a title.
std::string_view BandTitle(SignalBand band);

// A strength in A/D units, whole: "287".
std::string StrengthText(double magnitude);

// A share of the travel: "12.5 %".
std::string PercentText(double percent);

// "40.000 mm to 52.000 mm", several joined by "; "; "none" without stretches.
std::string StretchesText(std::span<const TravelStretch> stretches, const ReportUnits& units);

// What the strength verdict stands on, one sentence: the share outside the profile's band, or
// why the travel could not be judged.
std::string StrengthFindingText(const StrengthSurvey& survey, const AcceptanceProfile& profile);

// The four figures of the signal quality, in the order of the encoder signal view's line.
enum class QualityFigure { OffsetX, OffsetY, AmplitudeRatio, PhaseError };
inline constexpr std::array<QualityFigure, 4> kQualityFigures{
    QualityFigure::OffsetX, QualityFigure::OffsetY, QualityFigure::AmplitudeRatio,
    QualityFigure::PhaseError};

// "X offset", "Y offset", "Amplitude ratio Y/X", "Phase error".
std::string_view QualityFigureName(QualityFigure figure);
double QualityFigureValue(const SignalQuality& quality, QualityFigure figure);
Verdict QualityFigureVerdict(const SignalQualityVerdicts& verdicts, QualityFigure figure);
// As the encoder signal view writes it: "-1.2 %", "1.013", "0.4°".
std::string QualityFigureText(QualityFigure figure, double value);

// The known-distance check as the page shows it.
struct DistanceTexts {
    std::string measured;  // "100.012 mm"
    std::string error;     // "0.012 mm", with its sign
    std::string ppm;       // "120 ppm"
};
DistanceTexts DistanceCheckTexts(double measuredCounts, const DistanceCheck& check,
                                 const ReportUnits& units);

// The distance the user typed, in units, as the expected move: the typed length in the
// direction the head actually went (an encoder counting down reads a move backwards as
// negative). Nothing for a text that is no number.
std::optional<double> ExpectedMove(std::string_view typed, double measuredCounts);

}  // namespace korvalin
