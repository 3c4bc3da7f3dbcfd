// The pure pieces of korvalinctl: data file lines as CSV, JSON strings, and the command line.

#include <gtest/gtest.h>

#include "acquisition_commands.h"
#include "command_line.h"
#include "ctl_failure.h"
#include "ctl_report.h"
#include "korvalin/data_file_format.h"
#include "korvalin/data_file_lines.h"

namespace korvalin::ctl {
namespace {

// The data files' TAB widths differ between header and sample lines; the CSV has one comma.
TEST(CsvTest, DataFileLinesBecomeCsv) {
    EXPECT_EQ(CsvHeader(FormatOf(DataFileKind::PositionVelocity).columnHeader), "Pos,Vel,Time");
    EXPECT_EQ(CsvHeader(FormatOf(DataFileKind::SignalStrength).columnHeader), "Pos,xAD,yAD,Time");
    EXPECT_EQ(CsvLine(PositionVelocityLine(-1024, 12.5f, 0.016f)), "-1024,12.5,0.0160");
    EXPECT_EQ(CsvLine(EncoderSignalLine(-1, 2, 3, 4, 0.001f)), "65535,2,3,4,0.0010");
}

TEST(JsonTest, StringsAreEscaped) {
    EXPECT_EQ(JsonString("a\"b\\c\n\x01"), "\"a\\\"b\\\\c\\u000a\\u0001\"");
}

TEST(CommandLineTest, OptionsStandAnywhere) {
    const std::vector<std::string> words{"set", "--json", "interpolation", "--port", "7", "64"};
    const CommandLine line = ParseCommandLine(words);
    EXPECT_EQ(line.subcommand, "set");
    EXPECT_EQ(line.arguments, (std::vector<std::string>{"interpolation", "64"}));
    EXPECT_EQ(line.port, 7);
    EXPECT_TRUE(line.json);
}

TEST(CommandLineTest, StreamSecondsMustBePositiveAndBounded) {
    for (const char* seconds : {"0", "-1", "nan", "1e9", "x"}) {
        const std::vector<std::string> words{"stream", "position", "--seconds", seconds};
        EXPECT_THROW(ParseCommandLine(words), CtlFailure) << seconds;
    }
    const std::vector<std::string> words{"stream", "position", "--seconds", "0.5"};
    EXPECT_EQ(ParseCommandLine(words).seconds, 0.5);
}

}  // namespace
}  // namespace korvalin::ctl
