#pragma once
// The texts the installation assistant's pages show beside their plots, besides the report's
// own figures (report_figures.h): the band titles, the stretches by position, what the strength
// verdict stands on, and the known-distance check, positions in the user's units
// (PositionText).

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/assistant/acceptance_profile.h"
#include "core/assistant/distance_check.h"
#include "core/assistant/strength_survey.h"
#include "core/report/installation_report.h"
#include "core/views/status/status_view_model.h"

namespace korvalin {

// "Optimal", "Good", "Marginal", "Poor": the status display's bands as a title.
std::string_view BandTitle(SignalBand band);

// "40.000 mm to 52.000 mm", several joined by "; "; "none" without stretches.
std::string StretchesText(std::span<const TravelStretch> stretches, const ReportUnits& units);

// What the strength verdict stands on, one sentence: the share outside the profile's band
// against its limits, or why the travel could not be judged.
std::string StrengthFindingText(const StrengthSurvey& survey, const AcceptanceProfile& profile);

// The known-distance check as the page shows it.
struct DistanceTexts {
    std::string measured;  // "100.012 mm"
    std::string error;     // "0.012 mm", with its sign
    std::string ppm;       // "120.0 ppm"
};
DistanceTexts DistanceCheckTexts(double measuredCounts, const DistanceCheck& check,
                                 const ReportUnits& units);

// The distance the user typed, in units, as the expected move: the typed length in the
// direction the head actually went (an encoder counting down reads a move backwards as
// negative). Nothing for a text that is no number.
std::optional<double> ExpectedMove(std::string_view typed, double measuredCounts);

}  // namespace korvalin
