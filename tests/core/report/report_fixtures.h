#pragma once
// Installation reports as the assistant fills them in, one per kind of outcome, for the summary
// and the report files.

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "core/report/installation_report.h"

namespace korvalin::testing_support {

// 0.5 um counts shown in millimetres with three decimals: 2000 counts to the millimetre.
inline ReportUnits MillimetreUnits() {
    return {"mm", 0.0005, 3};
}

// A healthy pass over 100 mm, one sample every 100 counts, and its survey.
inline StrengthMeasurement GoodStrength() {
    StrengthMeasurement strength;
    for (std::int32_t p = 0; p <= 200000; p += 100) {
        const double wave = std::sin(static_cast<double>(p) / 7000.0);
        strength.samples.push_back({p, static_cast<float>(310.0 + 30.0 * wave)});
    }
    StrengthSurvey& survey = strength.survey;
    survey.travel = 200000;
    survey.binWidth = 400;
    survey.figures = StrengthFigures{281.3f, 310.0f, 340.0f, 33000};
    survey.shares.band = {97.5, 2.5, 0.0, 0.0};
    survey.finding = StrengthFinding::Judged;
    survey.verdict = Verdict::Pass;
    return strength;
}

// A Lissajous figure of `points` points: a circle of radius 300 A/D units shifted by the offsets.
inline std::vector<SignalPoint> CircleFigure(double offsetXPercent, double offsetYPercent,
                                             int points = 400) {
    std::vector<SignalPoint> figure;
    for (int i = 0; i < points; ++i) {
        const double t = 2.0 * std::numbers::pi * i / 100.0;
        const auto word = [](double reading) {
            return static_cast<std::int16_t>(static_cast<std::int32_t>(std::lround(reading)) &
                                             0x3FF);
        };
        figure.push_back({word(offsetXPercent * 5.12 + 300.0 * std::cos(t)),
                          word(offsetYPercent * 5.12 + 300.0 * std::sin(t)), 300, 0});
    }
    return figure;
}

// A quality measurement whose worst and mean readings are `worst`, judged by the default profile.
inline QualityMeasurement QualityOf(const SignalQuality& worst) {
    QualityMeasurement quality;
    quality.survey = SignalQualitySurvey{worst,
                                         {worst.offsetXPercent / 2.0, worst.offsetYPercent / 2.0,
                                          1.0, worst.phaseErrorDegrees / 2.0},
                                         40,
                                         JudgeSignalQuality(worst, AcceptanceProfile{})};
    quality.figurePoints = CircleFigure(worst.offsetXPercent, worst.offsetYPercent);
    return quality;
}

// Every measurement made and passed; the index centred at 12.5 mm.
inline InstallationReport GoodReport() {
    InstallationReport report;
    report.programVersion = "1.0.0.0";
    report.taken = {2024, 3, 7, 14, 5, 9};
    report.operatorName = "A. Fitter";
    report.machineAxis = "Mill 3 / X";
    report.comment = "Scale cleaned before the run.";
    report.device = {"Orla-x", "1.03", 1, 38400, 1024, " 12.5 MHz", " 500.000 nanometers"};
    report.units = MillimetreUnits();
    report.strength = GoodStrength();
    report.quality = QualityOf({1.2, -0.8, 1.013, 0.4});
    report.index = IndexCheck{Verdict::Pass, 25000, {}};
    report.distance = DistanceMeasurement{100.0, 100.002, {4.0, 20.0, Verdict::Pass}};
    return report;
}

// The good report measured again after an adaptive correction that brought the X offset in.
inline InstallationReport CorrectedReport() {
    InstallationReport report = GoodReport();
    report.quality = QualityOf({7.5, -0.8, 1.013, 0.4});
    report.qualityAfterCorrection = QualityOf({1.3, -0.2, 0.998, 0.4});
    return report;
}

// The good report of a model without index mark, with a weak stretch and a failing phase error.
inline InstallationReport MixedReport() {
    InstallationReport report = GoodReport();
    StrengthSurvey& survey = report.strength->survey;
    survey.shares.band = {90.0, 5.8, 4.2, 0.0};
    survey.outsideBandPercent = 4.2;
    survey.weakStretches = {{60000, 68399}};
    survey.verdict = Verdict::Marginal;
    report.quality = QualityOf({1.2, -0.8, 1.013, 7.5});
    report.index = IndexCheck{std::nullopt, std::nullopt,
                              "This encoder has no index mark; the index check is skipped."};
    return report;
}

// Texts a user could type or a file could hold that would break a page or a document written
// as they are.
inline std::vector<std::string> HostileTexts() {
    return {
        "<script>alert(1)</script>",
        "</td></tr></table><img src=x onerror=alert(1)>",
        "Smith & \"Sons\" 'Ltd'",
        "tab\tline\nfeed, bell\x07 escape\x1b nul" + std::string(1, '\0') + "end",
        "cut \xE2\x82 and stray \xFF\xFE bytes",
        "next line \xC2\x85 delete \x7F",
        "back\\slash \\u0041",
    };
}

// Every text of the report that comes from outside: the user's, the electronics', the files'.
inline void SetEveryOutsideText(InstallationReport& report, const std::string& text) {
    report.operatorName = text;
    report.machineAxis = text;
    report.comment = text;
    report.programVersion = text;
    report.device.model = text;
    report.device.firmware = text;
    report.device.outputSetting = text;
    report.device.resolution = text;
    report.units.name = text;
    report.profileMessages = {text};
    if (report.index) {
        report.index->message = text;
    }
}

}  // namespace korvalin::testing_support
