#include "core/report/report_summary.h"

#include "core/report/report_figures.h"
#include "core/text/concat.h"
#include "core/text/number_format.h"

namespace korvalin {
namespace {

// Enough for a position of any 32-bit count in any unit: the decimals alone decide the rounding.
constexpr int kPositionPrecision = 20;

constexpr std::string_view kNotMeasured = "not measured";

SummaryRow NotMeasuredRow(std::string_view check) {
    return {std::string(check), std::string(kNotMeasured), std::nullopt};
}

// What the share outside the pass band is made of: weak travel, over-signal travel or both.
std::string_view OutsideBandKind(const StrengthSurvey& survey) {
    if (!survey.overSignalStretches.empty()) {
        return survey.weakStretches.empty() ? "over signal" : "weak or over signal";
    }
    return "weak";
}

SummaryRow StrengthRow(const InstallationReport& report) {
    constexpr std::string_view kCheck = "Signal strength over the travel";
    if (!report.strength) {
        return NotMeasuredRow(kCheck);
    }
    const StrengthSurvey& survey = report.strength->survey;
    std::string figure;
    if (!survey.figures) {
        figure = "no samples recorded";
    } else if (survey.finding == StrengthFinding::TravelTooShort) {
        figure = Concat(
            {"travel too short: ", PositionText(static_cast<double>(survey.travel), report.units),
             " of at least ",
             PositionText(static_cast<double>(report.profile.minimumTravelCounts), report.units)});
    } else {
        figure = Concat(
            {PercentText(survey.outsideBandPercent), " of the travel ", OutsideBandKind(survey)});
    }
    return {std::string(kCheck), std::move(figure), survey.verdict};
}

std::string QualityFigureText(const QualityFigure& figure, const QualityMeasurement& measurement) {
    return measurement.survey ? figure.text(measurement.survey->worst.*figure.value)
                              : std::string("no reading: the points fit no ellipse");
}

// The worst reading of the final measurement; before it the one before the correction.
SummaryRow QualityRow(const QualityFigure& figure, const InstallationReport& report) {
    const QualityMeasurement* finalQuality = FinalQuality(report);
    if (finalQuality == nullptr) {
        return NotMeasuredRow(figure.check);
    }
    std::string text = QualityFigureText(figure, *finalQuality);
    if (report.quality && finalQuality != &*report.quality) {
        text = Concat({QualityFigureText(figure, *report.quality), " -> ", text});
    }
    // A measurement that gave no reading went wrong: it must not pass.
    const Verdict verdict =
        finalQuality->survey ? finalQuality->survey->verdicts.*figure.verdict : Verdict::Fail;
    return {std::string(figure.check), std::move(text), verdict};
}

SummaryRow IndexRow(const InstallationReport& report) {
    constexpr std::string_view kCheck = "Index";
    if (!report.index) {
        return NotMeasuredRow(kCheck);
    }
    const IndexCheck& index = *report.index;
    if (!index.verdict) {
        return {std::string(kCheck), "skipped: no index mark", std::nullopt};
    }
    if (*index.verdict != Verdict::Pass) {
        return {std::string(kCheck),
                Concat({"not found within ", SecondsText(report.profile.indexTimeoutSeconds)}),
                index.verdict};
    }
    return {std::string(kCheck),
            index.position ? Concat({"centred at ", PositionText(*index.position, report.units)})
                           : std::string("centred"),
            index.verdict};
}

SummaryRow DistanceRow(const InstallationReport& report) {
    constexpr std::string_view kCheck = "Known distance";
    if (!report.distance) {
        return NotMeasuredRow(kCheck);
    }
    const DistanceCheck& check = report.distance->check;
    return {std::string(kCheck),
            Concat({"error ", PositionText(check.errorCounts, report.units), " (",
                    PpmText(check.errorPpm), ")"}),
            check.verdict};
}

}  // namespace

std::vector<SummaryRow> SummaryRows(const InstallationReport& report) {
    std::vector<SummaryRow> rows{StrengthRow(report)};
    for (const QualityFigure& figure : QualityFigures()) {
        rows.push_back(QualityRow(figure, report));
    }
    rows.push_back(IndexRow(report));
    rows.push_back(DistanceRow(report));
    return rows;
}

Verdict OverallVerdict(const InstallationReport& report) {
    std::vector<Verdict> verdicts;
    for (const SummaryRow& row : SummaryRows(report)) {
        if (row.verdict) {
            verdicts.push_back(*row.verdict);
        }
    }
    return verdicts.empty() ? Verdict::Fail : WorstOf(verdicts);
}

ReportUnits ReportUnitsOf(const Settings& settings, const UnitState& state) {
    const double unitsPerCount = static_cast<double>(state.unitsPerStep) * state.countsScale;
    if (!(unitsPerCount > 0.0)) {
        return {};
    }
    return {settings.units, unitsPerCount, settings.positionDecimals};
}

std::string PositionText(double counts, const ReportUnits& units) {
    return UnitsText(counts * units.unitsPerCount, units);
}

std::string UnitsText(double value, const ReportUnits& units) {
    return Concat({FormatNumber(value, kPositionPrecision, units.decimals), " ", units.name});
}

}  // namespace korvalin
