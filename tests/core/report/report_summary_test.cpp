#include "core/report/report_summary.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "report_fixtures.h"

namespace korvalin {
namespace {

using testing_support::GoodReport;
using testing_support::QualityOf;

constexpr auto kPass = Verdict::Pass;
constexpr auto kMarginal = Verdict::Marginal;
constexpr auto kFail = Verdict::Fail;

struct SummaryCase {
    const char* what;
    std::function<void(InstallationReport&)> change;  // to the good report
    std::vector<SummaryRow> rows;
    Verdict overall;
};

const std::vector<SummaryRow> kGoodRows{
    {"Signal strength over the travel", "0.0 % of the travel weak", kPass},
    {"X offset", "1.2 %", kPass},
    {"Y offset", "-0.8 %", kPass},
    {"Amplitude ratio Y/X", "1.013", kPass},
    {"Phase error", "0.4\u00B0", kPass},
    {"Index", "centred at 12.500 mm", kPass},
    {"Known distance", "error 0.002 mm (20.0 ppm)", kPass},
};

// The good rows with row `index` replaced.
std::vector<SummaryRow> GoodRowsWith(std::size_t index, SummaryRow row) {
    std::vector<SummaryRow> rows = kGoodRows;
    rows[index] = std::move(row);
    return rows;
}

std::vector<SummaryRow> NotMeasuredRows() {
    std::vector<SummaryRow> rows = kGoodRows;
    for (SummaryRow& row : rows) {
        row.figure = "not measured";
        row.verdict.reset();
    }
    return rows;
}

void WeakStretch(InstallationReport& report) {
    StrengthSurvey& survey = report.strength->survey;
    survey.shares.band = {90.0, 5.8, 4.2, 0.0};
    survey.outsideBandPercent = 4.2;
    survey.weakStretches = {{60000, 68399}};
    survey.verdict = kMarginal;
}

void WeakAndOverSignal(InstallationReport& report) {
    WeakStretch(report);
    report.strength->survey.shares.overSignal = 1.0;
    report.strength->survey.outsideBandPercent = 5.2;
    report.strength->survey.overSignalStretches = {{100, 2099}};
}

std::vector<SummaryCase> SummaryCases() {
    return {
        {"everything passes", [](InstallationReport&) {}, kGoodRows, kPass},
        {"a weak stretch", WeakStretch,
         GoodRowsWith(0,
                      {"Signal strength over the travel", "4.2 % of the travel weak", kMarginal}),
         kMarginal},
        {"weak and over-signal stretches", WeakAndOverSignal,
         GoodRowsWith(0, {"Signal strength over the travel",
                          "5.2 % of the travel weak or over signal", kMarginal}),
         kMarginal},
        {"travel too short",
         [](InstallationReport& report) {
             report.strength->survey.travel = 800;
             report.strength->survey.finding = StrengthFinding::TravelTooShort;
             report.strength->survey.verdict = kFail;
         },
         GoodRowsWith(0, {"Signal strength over the travel",
                          "travel too short: 0.400 mm of at least 0.500 mm", kFail}),
         kFail},
        {"no strength samples",
         [](InstallationReport& report) { report.strength = StrengthMeasurement{}; },
         GoodRowsWith(0, {"Signal strength over the travel", "no samples recorded", kFail}), kFail},
        {"a failing offset",
         [](InstallationReport& report) {
             report.quality = QualityOf({12.5, -0.8, 1.013, 0.4});
         },
         GoodRowsWith(1, {"X offset", "12.5 %", kFail}), kFail},
        {"corrected: before and after, judged after",
         [](InstallationReport& report) {
             report.quality = QualityOf({7.5, -0.8, 1.013, 0.4});
             report.qualityAfterCorrection = QualityOf({1.3, -0.2, 0.998, 0.4});
         },
         {kGoodRows[0],
          {"X offset", "7.5 % -> 1.3 %", kPass},
          {"Y offset", "-0.8 % -> -0.2 %", kPass},
          {"Amplitude ratio Y/X", "1.013 -> 0.998", kPass},
          {"Phase error", "0.4\u00B0 -> 0.4\u00B0", kPass},
          kGoodRows[5],
          kGoodRows[6]},
         kPass},
        {"quality points that fit no ellipse",
         [](InstallationReport& report) { report.quality->survey.reset(); },
         {kGoodRows[0],
          {"X offset", "no reading: the points fit no ellipse", kFail},
          {"Y offset", "no reading: the points fit no ellipse", kFail},
          {"Amplitude ratio Y/X", "no reading: the points fit no ellipse", kFail},
          {"Phase error", "no reading: the points fit no ellipse", kFail},
          kGoodRows[5],
          kGoodRows[6]},
         kFail},
        {"a model without index mark",
         [](InstallationReport& report) {
             report.index = IndexCheck{std::nullopt, std::nullopt, "no index mark"};
         },
         GoodRowsWith(5, {"Index", "skipped: no index mark", std::nullopt}), kPass},
        {"the index not found",
         [](InstallationReport& report) {
             report.index = IndexCheck{kFail, std::nullopt, "not found"};
         },
         GoodRowsWith(5, {"Index", "not found within 10 s", kFail}), kFail},
        {"a long distance reading",
         [](InstallationReport& report) {
             report.distance->check = {-24.0, -120.0, kMarginal};
         },
         GoodRowsWith(6, {"Known distance", "error -0.012 mm (-120.0 ppm)", kMarginal}), kMarginal},
        {"nothing measured", [](InstallationReport& report) { report = InstallationReport{}; },
         NotMeasuredRows(), kFail},
    };
}

TEST(ReportSummaryTest, RowsInPageOrderWithTheirFiguresAndVerdicts) {
    for (const SummaryCase& c : SummaryCases()) {
        InstallationReport report = GoodReport();
        c.change(report);
        EXPECT_EQ(SummaryRows(report), c.rows) << c.what;
        EXPECT_EQ(OverallVerdict(report), c.overall) << c.what;
    }
}

// Only the skipped index has no verdict: nothing was measured, and that fails.
TEST(ReportSummaryTest, NoMeasurementAtAllFails) {
    InstallationReport report;
    report.index = IndexCheck{std::nullopt, std::nullopt, "no index mark"};
    EXPECT_EQ(OverallVerdict(report), kFail);
}

TEST(ReportSummaryTest, FinalQualityIsTheOneAfterTheCorrection) {
    InstallationReport report;
    EXPECT_EQ(FinalQuality(report), nullptr);
    report.quality = QualityOf({7.5, 0.0, 1.0, 0.0});
    EXPECT_EQ(FinalQuality(report), &*report.quality);
    report.qualityAfterCorrection = QualityOf({1.0, 0.0, 1.0, 0.0});
    EXPECT_EQ(FinalQuality(report), &*report.qualityAfterCorrection);
}

TEST(ReportSummaryTest, PositionsInTheUsersUnitsGrouped) {
    EXPECT_EQ(PositionText(25000, testing_support::MillimetreUnits()), "12.500 mm");
    EXPECT_EQ(PositionText(-4000000001.0, testing_support::MillimetreUnits()), "-2,000,000.001 mm");
    EXPECT_EQ(PositionText(1234, ReportUnits{}), "1,234 counts");
    EXPECT_EQ(PositionText(0.4, ReportUnits{}), "0 counts");
    EXPECT_EQ(UnitsText(1234.5678, testing_support::MillimetreUnits()), "1,234.568 mm");
}

}  // namespace
}  // namespace korvalin
