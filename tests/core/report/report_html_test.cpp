#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/report/html_text.h"
#include "core/report/report_files.h"
#include "core/report/report_summary.h"
#include "core/text/utf8_text.h"
#include "png_reading.h"
#include "report_fixtures.h"

namespace korvalin {
namespace {

using testing_support::CorrectedReport;
using testing_support::GoodReport;
using testing_support::HostileTexts;
using testing_support::MixedReport;

std::size_t CountOf(const std::string& text, std::string_view part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos;
         at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

// The base64 text of every image the page embeds.
std::vector<std::string> EmbeddedImages(const std::string& page) {
    constexpr std::string_view kDataUri = "<img src=\"data:image/png;base64,";
    std::vector<std::string> images;
    for (std::size_t at = page.find(kDataUri); at != std::string::npos;
         at = page.find(kDataUri, at + 1)) {
        const std::size_t start = at + kDataUri.size();
        images.push_back(page.substr(start, page.find('"', start) - start));
    }
    return images;
}

TEST(HtmlTextTest, MarkupCharactersAndForbiddenControlsAreReplaced) {
    const std::string r(kReplacementCharacter);
    const std::vector<std::pair<std::string, std::string>> cases{
        {"<b>&amp;</b>", "&lt;b&gt;&amp;amp;&lt;/b&gt;"},
        {"\"x\" 'y'", "&quot;x&quot; &#39;y&#39;"},
        {"tab\tlf\ncr\r", "tab\tlf\ncr\r"},
        {std::string("nul\0bell\x07\x7F", 10), "nul" + r + "bell" + r + r},
        {"C1 \xC2\x85 but not \xC2\xA0", "C1 " + r + " but not \xC2\xA0"},
        {"bad \xFF utf8 \xE2\x82", "bad " + r + " utf8 " + r},
        {"caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9 \xE2\x82\xAC"},
    };
    for (const auto& [text, html] : cases) {
        EXPECT_EQ(HtmlEscaped(text), html) << text;
    }
}

// Whatever the user typed, or the electronics and the profile file said, opens no element and
// leaves the page well-formed UTF-8 without forbidden controls.
TEST(ReportHtmlTest, OutsideTextsCannotInjectMarkup) {
    InstallationReport plain = GoodReport();
    testing_support::SetEveryOutsideText(plain, "plain text");
    const std::string clean = ReportHtml(plain);
    for (const std::string& hostile : HostileTexts()) {
        InstallationReport report = GoodReport();
        testing_support::SetEveryOutsideText(report, hostile);
        const std::string page = ReportHtml(report);

        EXPECT_EQ(CountOf(page, "<"), CountOf(clean, "<")) << hostile;
        EXPECT_EQ(CountOf(page, "<script"), 0u) << hostile;
        EXPECT_EQ(WellFormedUtf8(page), page) << hostile;
        for (const char c : page) {
            const auto byte = static_cast<unsigned char>(c);
            EXPECT_FALSE((byte < 0x20 && c != '\n' && c != '\t' && c != '\r') || byte == 0x7F)
                << hostile;
        }
        EXPECT_NE(page.find(HtmlEscaped(hostile)), std::string::npos) << hostile;
    }
}

// Both plots, each a PNG that reads back whole at its size; the page fetches nothing else.
TEST(ReportHtmlTest, EmbedsTheTwoPlotsAsDecodablePngs) {
    const std::string page = ReportHtml(GoodReport());
    const std::vector<std::string> images = EmbeddedImages(page);
    ASSERT_EQ(images.size(), 2u);
    const std::vector<std::pair<std::uint32_t, std::uint32_t>> sizes{{800, 300}, {320, 320}};
    for (std::size_t i = 0; i < images.size(); ++i) {
        const auto bytes = testing_support::DecodeBase64(images[i]);
        ASSERT_TRUE(bytes) << i;
        const testing_support::PngContents png = testing_support::ReadPng(*bytes);
        EXPECT_EQ(png.problem, "") << i;
        EXPECT_EQ(png.width, sizes[i].first);
        EXPECT_EQ(png.height, sizes[i].second);
        EXPECT_EQ(png.rows.size(), png.height * (1 + 3 * png.width));
    }
    EXPECT_EQ(CountOf(page, "<img"), 2u);
    EXPECT_EQ(CountOf(page, "src="), 2u);
    EXPECT_EQ(CountOf(page, "<script"), 0u);
    EXPECT_EQ(CountOf(page, "<link"), 0u);
    EXPECT_EQ(CountOf(page, "url("), 0u);
}

// The summary rows, verdict by verdict, as SummaryRows gives them; and the facts around them.
TEST(ReportHtmlTest, ShowsTheSummaryAndTheFigures) {
    for (const InstallationReport& report : {GoodReport(), CorrectedReport(), MixedReport()}) {
        const std::string page = ReportHtml(report);
        for (const SummaryRow& row : SummaryRows(report)) {
            const std::string cells =
                "<td>" + HtmlEscaped(row.check) + "</td><td>" + HtmlEscaped(row.figure) + "</td>";
            EXPECT_NE(page.find(cells), std::string::npos) << cells;
        }
        const std::string overall =
            "Overall verdict: <strong>" + std::string(VerdictText(OverallVerdict(report)));
        EXPECT_NE(page.find(overall), std::string::npos) << overall;
    }
    const std::string page = ReportHtml(CorrectedReport());
    for (const std::string_view part :
         {"2024-03-07 14:05:09", "1.0.0.0", "A. Fitter", "Mill 3 / X", "Orla-x", "12.5 MHz",
          "281.3 / 310.0 / 340.0 A/D units", "Weakest at</th><td>16.500 mm",
          "Travel covered</th><td>100.000 mm", "Before the adaptive correction",
          "After the adaptive correction", "<td>7.5 %</td>", "<td>1.3 %</td>", "within \u00B15 %",
          "beyond \u00B110 %", "0.95 to 1.05", "centred within 10 s",
          "Centred at</th><td>12.500 mm"}) {
        EXPECT_NE(page.find(part), std::string::npos) << part;
    }
}

TEST(ReportHtmlTest, MeasurementsNotMadeSaySoAndDrawNoPlot) {
    InstallationReport report;
    report.profileMessages = {"offset_pass_percent: \"x\" is not a number; using 5"};
    const std::string page = ReportHtml(report);
    EXPECT_EQ(CountOf(page, "<p>Not measured.</p>"), 4u);
    EXPECT_EQ(CountOf(page, "<img"), 0u);
    EXPECT_NE(page.find("Overall verdict: <strong>Fail"), std::string::npos);
    EXPECT_NE(page.find("<li>offset_pass_percent: &quot;x&quot; is not a number; using 5</li>"),
              std::string::npos);
}

}  // namespace
}  // namespace korvalin
