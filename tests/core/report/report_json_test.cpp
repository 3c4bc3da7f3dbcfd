#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/report/report_files.h"
#include "core/report/report_summary.h"
#include "core/text/utf8_text.h"
#include "report_fixtures.h"

namespace korvalin {
namespace {

using nlohmann::json;
using testing_support::CorrectedReport;
using testing_support::GoodReport;
using testing_support::MixedReport;

json ParsedReport(const InstallationReport& report) {
    return json::parse(ReportJson(report));  // throws, failing the test, on a malformed text
}

// A consumer finds the summary rows exactly as the page shows them.
TEST(ReportJsonTest, SummaryIsTheSummaryRows) {
    for (const InstallationReport& report :
         {GoodReport(), CorrectedReport(), MixedReport(), InstallationReport{}}) {
        const json document = ParsedReport(report);
        std::vector<SummaryRow> rows;
        for (const json& row : document.at("summary")) {
            const json& verdict = row.at("verdict");
            std::optional<Verdict> parsed;
            for (const Verdict v : {Verdict::Pass, Verdict::Marginal, Verdict::Fail}) {
                if (!verdict.is_null() && verdict.get<std::string>() == VerdictText(v)) {
                    parsed = v;
                }
            }
            EXPECT_TRUE(verdict.is_null() || parsed) << verdict;
            rows.push_back({row.at("check"), row.at("figure"), parsed});
        }
        EXPECT_EQ(rows, SummaryRows(report));
        EXPECT_EQ(document.at("overall_verdict"), VerdictText(OverallVerdict(report)));
    }
}

// The figures behind the summary, unrounded; positions in counts and in the user's units.
TEST(ReportJsonTest, CarriesTheFiguresAsNumbers) {
    const json document = ParsedReport(CorrectedReport());
    const json& strength = document.at("strength");
    EXPECT_EQ(strength.at("verdict"), "Pass");
    EXPECT_EQ(strength.at("travel_counts"), 200000);
    EXPECT_EQ(strength.at("travel"), 100.0);
    EXPECT_EQ(strength.at("sample_count"), 2001);
    EXPECT_EQ(strength.at("figures").at("minimum"), 281.3);  // a float, with its own digits
    EXPECT_EQ(strength.at("figures").at("minimum_at"), 16.5);
    EXPECT_EQ(strength.at("shares_percent").at("optimal"), 97.5);
    EXPECT_EQ(strength.at("outside_band_percent"), 0.0);

    const json& before = document.at("quality").at("figures");
    const json& after = document.at("quality_after_correction").at("figures");
    EXPECT_EQ(before.at("offset_x_percent").at("worst"), 7.5);
    EXPECT_EQ(before.at("offset_x_percent").at("verdict"), "Marginal");
    EXPECT_EQ(after.at("offset_x_percent").at("worst"), 1.3);
    EXPECT_EQ(after.at("amplitude_ratio").at("worst"), 0.998);
    EXPECT_EQ(after.at("phase_error_degrees").at("mean"), 0.2);

    EXPECT_EQ(document.at("index").at("position_counts"), 25000);
    EXPECT_EQ(document.at("index").at("position"), 12.5);
    EXPECT_EQ(document.at("index").at("skipped"), false);
    EXPECT_EQ(document.at("distance").at("error_ppm"), 20.0);
    EXPECT_EQ(document.at("distance").at("error"), 0.002);
    EXPECT_EQ(document.at("distance").at("expected"), 100.0);

    EXPECT_EQ(document.at("taken"), "2024-03-07T14:05:09");
    EXPECT_EQ(document.at("device").at("baud_rate"), 38400);
    EXPECT_EQ(document.at("units").at("units_per_count"), 0.0005);
    EXPECT_EQ(document.at("acceptance_limits").at("offset_fail_percent"), 10.0);
    EXPECT_EQ(document.at("acceptance_limits").at("strength_pass_band"), "good");
    EXPECT_EQ(document.at("acceptance_limits").size(), AcceptanceProfileEntries({}).size());
}

TEST(ReportJsonTest, MeasurementsNotMadeAreNullAndASkippedIndexSaysSo) {
    const json empty = ParsedReport(InstallationReport{});
    for (const char* key :
         {"strength", "quality", "quality_after_correction", "index", "distance"}) {
        EXPECT_TRUE(empty.at(key).is_null()) << key;
    }
    const json mixed = ParsedReport(MixedReport());
    EXPECT_TRUE(mixed.at("index").at("verdict").is_null());
    EXPECT_EQ(mixed.at("index").at("skipped"), true);
    EXPECT_TRUE(mixed.at("index").at("position").is_null());
    const json& stretches = mixed.at("strength").at("weak_stretches");
    ASSERT_EQ(stretches.size(), 1u);
    EXPECT_EQ(stretches[0].at("start_counts"), 60000);
    EXPECT_EQ(stretches[0].at("end_counts"), 68399);
    EXPECT_EQ(stretches[0].at("end"), 68399 * 0.0005);
}

// A measurement that went wrong may hold NaN or infinities: JSON has no such numbers.
TEST(ReportJsonTest, NonFiniteNumbersBecomeNull) {
    InstallationReport report = GoodReport();
    report.distance->check.errorPpm = std::numeric_limits<double>::quiet_NaN();
    report.quality->survey->worst.phaseErrorDegrees = std::numeric_limits<double>::infinity();
    report.quality->survey->mean.amplitudeRatio = -std::numeric_limits<double>::infinity();
    const json document = ParsedReport(report);
    EXPECT_TRUE(document.at("distance").at("error_ppm").is_null());
    const json& figures = document.at("quality").at("figures");
    EXPECT_TRUE(figures.at("phase_error_degrees").at("worst").is_null());
    EXPECT_TRUE(figures.at("amplitude_ratio").at("mean").is_null());
}

// Every outside text reads back as it was, ill-formed UTF-8 replaced; control characters are
// escaped, never written raw.
TEST(ReportJsonTest, OutsideTextsReadBackWellFormed) {
    for (const std::string& hostile : testing_support::HostileTexts()) {
        InstallationReport report = GoodReport();
        testing_support::SetEveryOutsideText(report, hostile);
        const std::string text = ReportJson(report);
        for (const char c : text) {
            EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 && c != '\n') << hostile;
        }
        const json document = json::parse(text);
        const std::string expected = WellFormedUtf8(hostile);
        EXPECT_EQ(document.at("operator"), expected);
        EXPECT_EQ(document.at("machine_axis"), expected);
        EXPECT_EQ(document.at("comment"), expected);
        EXPECT_EQ(document.at("device").at("model"), expected);
        EXPECT_EQ(document.at("units").at("name"), expected);
        EXPECT_EQ(document.at("profile_messages"), json::array({expected}));
        EXPECT_EQ(document.at("index").at("message"), expected);
    }
}

}  // namespace
}  // namespace korvalin
