#include "core/report/report_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/report/json_writer.h"
#include "core/text/whole_file.h"
#include "temp_directory.h"

namespace korvalin {
namespace {

TEST(JsonWriterTest, CommasLineBreaksAndIndentationFollowTheNesting) {
    JsonWriter json;
    json.BeginObject();
    json.Key("a").Integer(-3);
    json.Key("list").BeginArray().Real(0.5).Bool(true).Null().Number("1E-5").Number("NAN");
    json.EndArray();
    json.Key("empty").BeginObject().EndObject();
    json.Key("none").BeginArray().EndArray();
    json.Key("nested").BeginObject().Key("q\"uote").String("x\ny").EndObject();
    json.EndObject();
    EXPECT_EQ(json.Text(),
              "{\n"
              "  \"a\": -3,\n"
              "  \"list\": [\n"
              "    0.5,\n"
              "    true,\n"
              "    null,\n"
              "    1E-5,\n"
              "    null\n"
              "  ],\n"
              "  \"empty\": {},\n"
              "  \"none\": [],\n"
              "  \"nested\": {\n"
              "    \"q\\\"uote\": \"x\\u000ay\"\n"
              "  }\n"
              "}\n");
}

TEST(ReportFilesTest, TheJsonFileSitsBesideThePage) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"/tmp/report.html", "/tmp/report.json"},
        {"axis 3.htm", "axis 3.json"},
        {"report", "report.json"},
        {"run.2024.html", "run.2024.json"},
        {"odd.json", "odd.json.json"},  // never the page itself
    };
    for (const auto& [html, json] : cases) {
        EXPECT_EQ(JsonPathBeside(html), std::filesystem::path(json)) << html;
    }
}

TEST(ReportFilesTest, WritesWholeOrReportsFailure) {
    testing_support::TempDirectory directory;
    const std::filesystem::path page = directory.Path() / "report.html";
    ASSERT_TRUE(WriteReportFile(page, "old"));
    ASSERT_TRUE(WriteReportFile(page, "<!DOCTYPE html>\n"));
    EXPECT_EQ(ReadWholeFile(page, 1024), "<!DOCTYPE html>\n");
    EXPECT_EQ(testing_support::TempDirectory::Entries(directory.Path()),
              std::vector<std::string>{"report.html"});
    EXPECT_FALSE(WriteReportFile(directory.Path() / "missing" / "report.html", "x"));
}

}  // namespace
}  // namespace korvalin
