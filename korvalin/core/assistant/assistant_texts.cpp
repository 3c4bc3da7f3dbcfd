#include "core/assistant/assistant_texts.h"

#include <cmath>

#include "core/report/report_figures.h"
#include "core/report/report_summary.h"
#include "core/text/concat.h"
#include "core/text/number_parse.h"

namespace korvalin {

std::string_view BandTitle(SignalBand band) {
    switch (band) {
        case SignalBand::Optimal:
            return "Optimal";
        case SignalBand::Good:
            return "Good";
        case SignalBand::Marginal:
            return "Marginal";
        case SignalBand::Poor:
            return "Poor";
    }
    return "Poor";
}

std::string StretchesText(std::span<const TravelStretch> stretches, const ReportUnits& units) {
    if (stretches.empty()) {
        return "none";
    }
    std::string text;
    for (const TravelStretch& stretch : stretches) {
        if (!text.empty()) {
            text += "; ";
        }
        text += Concat({PositionText(static_cast<double>(stretch.start), units), " to ",
                        PositionText(static_cast<double>(stretch.end), units)});
    }
    return text;
}

std::string StrengthFindingText(const StrengthSurvey& survey, const AcceptanceProfile& profile) {
    if (survey.finding == StrengthFinding::TravelTooShort) {
        return TravelTooShortText(survey.travel, profile);
    }
    return Concat({PercentText(survey.outsideBandPercent), " of the travel is weaker than ",
                   BandTitle(profile.strengthPassBand), " or over signal; ",
                   VerdictText(Verdict::Pass), " up to ",
                   PercentText(profile.weakTravelPercent.pass), ", ", VerdictText(Verdict::Fail),
                   " above ", PercentText(profile.weakTravelPercent.fail), "."});
}

DistanceTexts DistanceCheckTexts(double measuredCounts, const DistanceCheck& check,
                                 const ReportUnits& units) {
    return {PositionText(measuredCounts, units), PositionText(check.errorCounts, units),
            PpmText(check.errorPpm)};
}

std::optional<double> ExpectedMove(std::string_view typed, double measuredCounts) {
    const std::optional<double> length = ParseReal(typed);
    if (!length) {
        return std::nullopt;
    }
    return measuredCounts < 0.0 ? -std::abs(*length) : std::abs(*length);
}

}  // namespace korvalin
