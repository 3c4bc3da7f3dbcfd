#include "core/assistant/assistant_texts.h"

#include <cmath>

#include "core/report/report_summary.h"
#include "core/text/concat.h"
#include "core/text/number_format.h"
#include "core/text/number_parse.h"

namespace korvalin {
namespace {

// Enough digits for any figure here; the decimals decide.
constexpr int kFigurePrecision = 15;
constexpr int kPercentDecimals = 1;
constexpr int kRatioDecimals = 3;
constexpr int kDegreesDecimals = 1;
constexpr int kPpmDecimals = 0;

std::string Fixed(double value, int decimals) {
    return FormatFixed(value, kFigurePrecision, decimals);
}

}  // namespace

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

std::string StrengthText(double magnitude) {
    return Fixed(magnitude, 0);
}

std::string PercentText(double percent) {
    return Concat({Fixed(percent, kPercentDecimals), " %"});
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
                   BandTitle(profile.strengthPassBand), " or above the over-signal level; ",
                   VerdictText(Verdict::Pass), " up to ",
                   PercentText(profile.weakTravelPercent.pass), ", ", VerdictText(Verdict::Fail),
                   " above ", PercentText(profile.weakTravelPercent.fail), "."});
}

std::string_view QualityFigureName(QualityFigure figure) {
    switch (figure) {
        case QualityFigure::OffsetX:
            return "X offset";
        case QualityFigure::OffsetY:
            return "Y offset";
        case QualityFigure::AmplitudeRatio:
            return "Amplitude ratio Y/X";
        case QualityFigure::PhaseError:
            return "Phase error";
    }
    return "";
}

double QualityFigureValue(const SignalQuality& quality, QualityFigure figure) {
    switch (figure) {
        case QualityFigure::OffsetX:
            return quality.offsetXPercent;
        case QualityFigure::OffsetY:
            return quality.offsetYPercent;
        case QualityFigure::AmplitudeRatio:
            return quality.amplitudeRatio;
        case QualityFigure::PhaseError:
            return quality.phaseErrorDegrees;
    }
    return 0.0;
}

Verdict QualityFigureVerdict(const SignalQualityVerdicts& verdicts, QualityFigure figure) {
    switch (figure) {
        case QualityFigure::OffsetX:
            return verdicts.offsetX;
        case QualityFigure::OffsetY:
            return verdicts.offsetY;
        case QualityFigure::AmplitudeRatio:
            return verdicts.amplitudeRatio;
        case QualityFigure::PhaseError:
            return verdicts.phaseError;
    }
    return Verdict::Fail;
}

std::string QualityFigureText(QualityFigure figure, double value) {
    switch (figure) {
        case QualityFigure::OffsetX:
        case QualityFigure::OffsetY:
            return PercentText(value);
        case QualityFigure::AmplitudeRatio:
            return Fixed(value, kRatioDecimals);
        case QualityFigure::PhaseError:
            return Concat({Fixed(value, kDegreesDecimals), "\u00B0"});
    }
    return {};
}

DistanceTexts DistanceCheckTexts(double measuredCounts, const DistanceCheck& check,
                                 const ReportUnits& units) {
    return {PositionText(measuredCounts, units), PositionText(check.errorCounts, units),
            Concat({Fixed(check.errorPpm, kPpmDecimals), " ppm"})};
}

std::optional<double> ExpectedMove(std::string_view typed, double measuredCounts) {
    const std::optional<double> length = ParseReal(typed);
    if (!length) {
        return std::nullopt;
    }
    return measuredCounts < 0.0 ? -std::abs(*length) : std::abs(*length);
}

}  // namespace korvalin
