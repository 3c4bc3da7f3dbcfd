#include <optional>

#include "core/assistant/assistant_texts.h"
#include "core/report/base64.h"
#include "core/report/html_text.h"
#include "core/report/report_figures.h"
#include "core/report/report_files.h"
#include "core/report/report_plots.h"
#include "core/report/report_summary.h"
#include "core/text/concat.h"
#include "core/text/number_format.h"
#include "core/text/text_lines.h"

namespace korvalin {
namespace {

// Limits as the user wrote them: every digit they gave, none they did not.
constexpr int kLimitDigits = 15;

constexpr std::string_view kPageStyle =
    "body{font-family:sans-serif;margin:2em;color:#222;max-width:60em}"
    "h1{font-size:1.6em}h2{font-size:1.25em;margin-top:1.6em;border-bottom:1px solid #ccc}"
    "h3{font-size:1.05em}"
    "table{border-collapse:collapse;margin:0.5em 0}"
    "th,td{border:1px solid #ccc;padding:0.25em 0.6em;text-align:left;vertical-align:top}"
    "th{background:#f3f3f3;font-weight:normal}"
    ".comment{white-space:pre-wrap}"
    ".pass{background:#d8f0d8}.marginal{background:#fff1c2}.fail{background:#f8d0d0}"
    ".overall{font-size:1.2em;padding:0.4em 0.6em;display:inline-block}"
    "figure{margin:1em 0}img{border:1px solid "
    "#999}figcaption{font-size:0.9em;color:#444;max-width:50em}";

std::string LimitText(double value) {
    return FormatGeneral(value, kLimitDigits);
}

// Texts that are ours, numbers among them, still go through the escaping: one way for all text.
std::string Cell(std::string_view tag, std::string_view text, std::string_view cssClass = {}) {
    const std::string opening = cssClass.empty() ? Concat({"<", tag, ">"})
                                                 : Concat({"<", tag, " class=\"", cssClass, "\">"});
    return Concat({opening, HtmlEscaped(text), "</", tag, ">"});
}

std::string FactRow(std::string_view label, std::string_view value,
                    std::string_view cssClass = {}) {
    return Concat({"<tr>", Cell("th", label), Cell("td", value, cssClass), "</tr>\n"});
}

std::string_view VerdictClass(std::optional<Verdict> verdict) {
    if (!verdict) {
        return {};
    }
    switch (*verdict) {
        case Verdict::Pass:
            return "pass";
        case Verdict::Marginal:
            return "marginal";
        case Verdict::Fail:
            break;
    }
    return "fail";
}

std::string_view VerdictLabel(std::optional<Verdict> verdict) {
    return verdict ? VerdictText(*verdict) : std::string_view("not judged");
}

std::string VerdictRow(std::optional<Verdict> verdict) {
    return FactRow("Verdict", VerdictLabel(verdict), VerdictClass(verdict));
}

std::string Table(std::string_view rows) {
    return Concat({"<table>\n", rows, "</table>\n"});
}

std::string Heading(std::string_view tag, std::string_view text) {
    return Cell(tag, text) + "\n";
}

std::string Paragraph(std::string_view text) {
    return Cell("p", text) + "\n";
}

std::string PlotFigure(const std::vector<std::uint8_t>& png, std::int32_t width,
                       std::int32_t height, std::string_view alt, std::string_view caption) {
    return Concat({"<figure><img src=\"data:image/png;base64,", Base64(png), "\" width=\"",
                   FormatInteger(width), "\" height=\"", FormatInteger(height), "\" alt=\"",
                   HtmlEscaped(alt), "\">", Cell("figcaption", caption), "</figure>\n"});
}

std::string FactsSection(const InstallationReport& report) {
    return Table(Concat({FactRow("Date and time", DateTimeText(report.taken)),
                         FactRow("Program version", report.programVersion),
                         FactRow("Operator", report.operatorName),
                         FactRow("Machine / axis", report.machineAxis),
                         FactRow("Comment", report.comment, "comment")}));
}

std::string SummarySection(const InstallationReport& report) {
    const Verdict overall = OverallVerdict(report);
    std::string rows = "<tr><th>Check</th><th>Figure</th><th>Verdict</th></tr>\n";
    for (const SummaryRow& row : SummaryRows(report)) {
        rows +=
            Concat({"<tr>", Cell("td", row.check), Cell("td", row.figure),
                    Cell("td", VerdictLabel(row.verdict), VerdictClass(row.verdict)), "</tr>\n"});
    }
    return Concat({Heading("h2", "Summary"), "<p class=\"overall ", VerdictClass(overall),
                   "\">Overall verdict: <strong>", VerdictText(overall), "</strong></p>\n",
                   Table(rows)});
}

std::string DeviceSection(const InstallationReport& report) {
    const ReportDevice& device = report.device;
    return Concat(
        {Heading("h2", "Electronics and settings"),
         Table(Concat({FactRow("Model", device.model), FactRow("Firmware", device.firmware),
                       FactRow("Port", Concat({"COM", FormatInteger(device.port)})),
                       FactRow("Baud rate", FormatInteger(device.baudRate)),
                       FactRow("Interpolation", FormatInteger(device.interpolation)),
                       FactRow("Output setting", TrimBlanks(device.outputSetting)),
                       FactRow("Resolution", TrimBlanks(device.resolution)),
                       FactRow("Position units", report.units.name)}))});
}

// "Optimal (above 230, up to 512)", "Good (154 to 230)", "Poor (up to 123)".
std::string BandLabel(SignalBand band) {
    const std::string floor = LimitText(BandFloor(band));
    std::string range;
    if (band == SignalBand::Optimal) {
        range = Concat({"above ", floor, ", up to ", LimitText(kOverSignalLevel)});
    } else if (band == SignalBand::Poor) {
        range = Concat({"up to ", LimitText(BandFloor(SignalBand::Marginal))});
    } else {
        const auto stronger = static_cast<SignalBand>(static_cast<int>(band) - 1);
        range = Concat({floor, " to ", LimitText(BandFloor(stronger))});
    }
    return Concat({BandTitle(band), " (", range, ")"});
}

std::string StretchesText(const std::vector<TravelStretch>& stretches, const ReportUnits& units) {
    std::string text;
    for (const TravelStretch& stretch : stretches) {
        text += Concat({text.empty() ? "" : "; ",
                        PositionText(static_cast<double>(stretch.start), units), " to ",
                        PositionText(static_cast<double>(stretch.end), units)});
    }
    return text.empty() ? std::string("none") : text;
}

std::string StrengthFiguresRows(const StrengthSurvey& survey, const ReportUnits& units) {
    if (!survey.figures) {
        return FactRow("Strength", "no samples recorded");
    }
    const StrengthFigures& f = *survey.figures;
    return Concat({FactRow("Strength minimum / mean / maximum",
                           Concat({StrengthText(f.minimum), " / ", StrengthText(f.mean), " / ",
                                   StrengthText(f.maximum), " A/D units"})),
                   FactRow("Weakest at", PositionText(static_cast<double>(f.minimumAt), units))});
}

std::string StrengthSharesRows(const InstallationReport& report) {
    const StrengthSurvey& survey = report.strength->survey;
    std::string rows;
    for (const SignalBand band :
         {SignalBand::Optimal, SignalBand::Good, SignalBand::Marginal, SignalBand::Poor}) {
        rows += FactRow(BandLabel(band), PercentText(survey.shares.Of(band)));
    }
    const std::string over = LimitText(kOverSignalLevel);
    const std::string_view passBand = SignalBandName(report.profile.strengthPassBand);
    return Concat(
        {rows,
         FactRow(Concat({"Over signal (above ", over, ")"}), PercentText(survey.shares.overSignal)),
         FactRow(Concat({"Outside the pass band (weaker than ", passBand, ", or over signal)"}),
                 PercentText(survey.outsideBandPercent)),
         FactRow("Travel the head skipped", PercentText(survey.shares.notCovered)),
         FactRow(Concat({"Weak stretches (weaker than ", passBand, ")"}),
                 StretchesText(survey.weakStretches, report.units)),
         FactRow("Over-signal stretches",
                 StretchesText(survey.overSignalStretches, report.units))});
}

std::string StrengthPlot(const InstallationReport& report) {
    const PositionRange range = StrengthPlotPositions(*report.strength);
    std::string bands;
    for (const SignalBand band :
         {SignalBand::Optimal, SignalBand::Good, SignalBand::Marginal, SignalBand::Poor}) {
        bands += Concat({SignalBandName(band), " ", BandColourName(band), ", "});
    }
    const std::string caption =
        Concat({"Signal strength against position, one dot per sample. Across: position from ",
                PositionText(range.low, report.units), " (left) to ",
                PositionText(range.high, report.units), " (right). Upwards: strength from 0 to ",
                LimitText(kStrengthPlotTop),
                " A/D units; stronger samples sit on the top edge. Bands: ", bands,
                "over signal (above ", LimitText(kOverSignalLevel), ") ",
                BandColourName(std::nullopt), ". The black line is the floor of the pass band, ",
                LimitText(BandFloor(report.profile.strengthPassBand)), "."});
    return PlotFigure(StrengthPlotPng(report), kStrengthPlotWidth, kStrengthPlotHeight,
                      "Signal strength over the travel", caption);
}

std::string StrengthSection(const InstallationReport& report) {
    std::string section = Heading("h2", "Signal strength over the travel");
    if (!report.strength) {
        return section + Paragraph("Not measured.");
    }
    const StrengthSurvey& survey = report.strength->survey;
    if (survey.finding == StrengthFinding::TravelTooShort) {
        section += Paragraph(TravelTooShortText(survey.travel, report.profile));
    }
    section += Table(Concat(
        {VerdictRow(survey.verdict),
         FactRow("Travel covered", PositionText(static_cast<double>(survey.travel), report.units)),
         FactRow("Samples",
                 FormatInteger(static_cast<std::int64_t>(report.strength->samples.size()))),
         StrengthFiguresRows(survey, report.units),
         survey.figures ? StrengthSharesRows(report) : std::string()}));
    return section + StrengthPlot(report);
}

std::string QualityTable(const QualityMeasurement& quality) {
    if (!quality.survey) {
        return Paragraph(
            "No reading: the points fit no ellipse. The read head may not have moved.");
    }
    const SignalQualitySurvey& survey = *quality.survey;
    std::string rows = "<tr><th>Figure</th><th>Worst</th><th>Mean</th><th>Verdict</th></tr>\n";
    for (const QualityFigure& figure : QualityFigures()) {
        const Verdict verdict = survey.verdicts.*figure.verdict;
        rows += Concat({"<tr>", Cell("td", figure.check),
                        Cell("td", figure.text(survey.worst.*figure.value)),
                        Cell("td", figure.text(survey.mean.*figure.value)),
                        Cell("td", VerdictText(verdict), VerdictClass(verdict)), "</tr>\n"});
    }
    return Concat(
        {Paragraph(Concat({FormatInteger(static_cast<std::int64_t>(survey.readings)),
                           " readings along the travel; the verdict stands on the worst."})),
         Table(rows)});
}

std::string LissajousPlot(const InstallationReport& report) {
    const QualityMeasurement* quality = FinalQuality(report);
    const std::string_view which =
        report.qualityAfterCorrection ? "after the correction" : "of the measurement";
    const std::string caption = Concat(
        {"Lissajous figure: the last ",
         FormatInteger(static_cast<std::int64_t>(quality->figurePoints.size())), " points ", which,
         ", one dot each. Across: the X signal, upwards: the Y signal, each from -",
         LimitText(kLissajousHalfRange), " to ", LimitText(kLissajousHalfRange),
         " A/D units (-100 % to 100 % of full scale). The grey lines are the axes through zero."});
    return PlotFigure(LissajousPng(report), kLissajousPlotSide, kLissajousPlotSide,
                      "Lissajous figure", caption);
}

std::string QualitySection(const InstallationReport& report) {
    std::string section = Heading("h2", "Signal quality");
    if (FinalQuality(report) == nullptr) {
        return section + Paragraph("Not measured.");
    }
    if (report.qualityAfterCorrection) {
        if (report.quality) {
            section +=
                Heading("h3", "Before the adaptive correction") + QualityTable(*report.quality);
        }
        section +=
            Heading("h3", "After the adaptive correction") +
            QualityTable(*report.qualityAfterCorrection) +
            Paragraph("The summary's verdicts stand on the measurement after the correction.");
    } else {
        section += QualityTable(*report.quality);
    }
    return section + LissajousPlot(report);
}

std::string IndexSection(const InstallationReport& report) {
    std::string section = Heading("h2", "Index");
    if (!report.index) {
        return section + Paragraph("Not measured.");
    }
    const IndexCheck& index = *report.index;
    std::string rows = VerdictRow(index.verdict);
    if (index.position) {
        rows += FactRow("Centred at", PositionText(*index.position, report.units));
    }
    if (!index.message.empty()) {
        rows += FactRow("Finding", index.message);
    }
    return section + Table(rows);
}

std::string DistanceSection(const InstallationReport& report) {
    std::string section = Heading("h2", "Known distance");
    if (!report.distance) {
        return section + Paragraph("Not measured.");
    }
    const DistanceMeasurement& distance = *report.distance;
    return section +
           Table(Concat(
               {VerdictRow(distance.check.verdict),
                FactRow("Expected distance", UnitsText(distance.expectedUnits, report.units)),
                FactRow("Measured distance", UnitsText(distance.measuredUnits, report.units)),
                FactRow("Error", Concat({PositionText(distance.check.errorCounts, report.units),
                                         " (", PpmText(distance.check.errorPpm), ")"}))}));
}

std::string LimitRow(std::string_view figure, std::string_view pass, std::string_view fail) {
    return Concat({"<tr>", Cell("td", figure), Cell("td", pass), Cell("td", fail), "</tr>\n"});
}

std::string UpperLimitRow(std::string_view figure, const UpperLimits& limits,
                          std::string_view unit) {
    return LimitRow(figure, Concat({"within \u00B1", LimitText(limits.pass), unit}),
                    Concat({"beyond \u00B1", LimitText(limits.fail), unit}));
}

std::string LimitsSection(const InstallationReport& report) {
    const AcceptanceProfile& p = report.profile;
    const std::string_view band = SignalBandName(p.strengthPassBand);
    std::string rows = "<tr><th>Figure</th><th>Pass</th><th>Fail</th></tr>\n";
    rows += LimitRow(
        "Signal strength over the travel",
        Concat({"at most ", LimitText(p.weakTravelPercent.pass), " % of the travel weaker than ",
                band, " (", LimitText(BandFloor(p.strengthPassBand)),
                " A/D units) or over signal"}),
        Concat({"more than ", LimitText(p.weakTravelPercent.fail), " %; or less travel than ",
                PositionText(static_cast<double>(p.minimumTravelCounts), report.units), " (",
                FormatInteger(p.minimumTravelCounts), " counts)"}));
    rows += UpperLimitRow("X and Y offset", p.offsetPercent, " %");
    rows += LimitRow(
        "Amplitude ratio Y/X",
        Concat({LimitText(p.amplitudeRatio.passLow), " to ", LimitText(p.amplitudeRatio.passHigh)}),
        Concat({"outside ", LimitText(p.amplitudeRatio.failLow), " to ",
                LimitText(p.amplitudeRatio.failHigh)}));
    rows += UpperLimitRow("Phase error", p.phaseErrorDegrees, "\u00B0");
    rows += LimitRow("Index", Concat({"centred within ", SecondsText(p.indexTimeoutSeconds)}),
                     "not centred in that time");
    rows += UpperLimitRow("Known distance", p.distanceErrorPpm, " ppm");
    std::string section = Concat(
        {Heading("h2", "Acceptance limits"),
         Paragraph("Between the pass and the fail limit a figure is marginal."), Table(rows)});
    if (!report.profileMessages.empty()) {
        section += Paragraph("The acceptance profile could not be used as written:");
        std::string items;
        for (const std::string& message : report.profileMessages) {
            items += Cell("li", message) + "\n";
        }
        section += Concat({"<ul>\n", items, "</ul>\n"});
    }
    return section;
}

}  // namespace

std::string ReportHtml(const InstallationReport& report) {
    const std::string title = report.machineAxis.empty()
                                  ? std::string("Encoder installation report")
                                  : Concat({"Encoder installation report: ", report.machineAxis});
    return Concat({"<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n",
                   Cell("title", title), "\n<style>", kPageStyle, "</style>\n</head>\n<body>\n",
                   Heading("h1", title), FactsSection(report), SummarySection(report),
                   DeviceSection(report), StrengthSection(report), QualitySection(report),
                   IndexSection(report), DistanceSection(report), LimitsSection(report),
                   "</body>\n</html>\n"});
}

}  // namespace korvalin
