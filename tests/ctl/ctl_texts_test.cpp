// The pure pieces of korvalinctl: data file lines as CSV and JSON, the command line, and the
// names of the settings lists.

#include <gtest/gtest.h>

#include <sstream>

#include "acquisition_commands.h"
#include "command_line.h"
#include "core/data_files/data_file_format.h"
#include "core/data_files/data_file_lines.h"
#include "ctl_failure.h"
#include "ctl_report.h"
#include "ctl_texts.h"
#include "man_page.h"
#include "one_shot_commands.h"

namespace korvalin::ctl {
namespace {

// The data files' TAB widths differ between header and sample lines; the CSV has one comma.
TEST(CsvTest, DataFileLinesBecomeCsv) {
    EXPECT_EQ(CsvHeader(FormatOf(DataFileKind::PositionVelocity).columnHeader), "Pos,Vel,Time");
    EXPECT_EQ(CsvHeader(FormatOf(DataFileKind::SignalStrength).columnHeader), "Pos,xAD,yAD,Time");
    EXPECT_EQ(CsvLine(PositionVelocityLine(-1024, 12.5f, 0.016f)), "-1024,12.5,0.0160");
    EXPECT_EQ(CsvLine(EncoderSignalLine(-1, 2, 3, 4, 0.001f)), "65535,2,3,4,0.0010");
}

TEST(JsonTest, StreamSampleLinesAsObjects) {
    const std::vector<std::string> columns{"Pos", "Vel", "Time"};
    EXPECT_EQ(JsonLine(columns, CsvLine(PositionVelocityLine(-1024, 12.5f, 0.016f))),
              "{\"Pos\":-1024,\"Vel\":12.5,\"Time\":0.0160}");
    EXPECT_EQ(JsonLine(columns, "1,NAN,0.0010"), "{\"Pos\":1,\"Vel\":null,\"Time\":0.0010}");
}

TEST(CommandLineTest, OptionsStandAnywhere) {
    const std::vector<std::string> words{"set", "--json", "interpolation", "--port", "7", "64"};
    const CommandLine line = ParseCommandLine(words);
    EXPECT_EQ(line.subcommand, "set");
    EXPECT_EQ(line.arguments, (std::vector<std::string>{"interpolation", "64"}));
    EXPECT_EQ(line.port, 7);
    EXPECT_TRUE(line.json);
}

// "--" ends the options, a negative number is a value, an option takes its value attached
// with "=" too, and the ports go to the library's last.
TEST(CommandLineTest, OptionsValuesAndTheirEnd) {
    struct Case {
        std::vector<std::string> words;
        std::string subcommand;
        std::vector<std::string> arguments;
        std::optional<int> port;
        bool json;
    };
    const std::vector<Case> cases{
        {{"set", "interpolation", "-5"}, "set", {"interpolation", "-5"}, {}, false},
        {{"set", "interpolation", "-.5"}, "set", {"interpolation", "-.5"}, {}, false},
        {{"--", "set", "--json", "-x"}, "set", {"--json", "-x"}, {}, false},
        {{"--json", "set", "--", "--port", "1"}, "set", {"--port", "1"}, {}, true},
        {{"--port=256", "info"}, "info", {}, 256, false},
        {{"info", "--port", "1", "--json"}, "info", {}, 1, true},
        {{"-", "info"}, "-", {"info"}, {}, false},
    };
    for (const Case& c : cases) {
        const CommandLine line = ParseCommandLine(c.words);
        EXPECT_EQ(line.subcommand, c.subcommand) << c.words.front();
        EXPECT_EQ(line.arguments, c.arguments) << c.words.front();
        EXPECT_EQ(line.port, c.port) << c.words.front();
        EXPECT_EQ(line.json, c.json) << c.words.front();
    }
    const std::vector<std::string> device{"--device=/dev/ttyUSB0", "info"};
    EXPECT_EQ(ParseCommandLine(device).device, "/dev/ttyUSB0");
    const std::vector<std::string> seconds{"stream", "position", "--seconds=2.5"};
    EXPECT_EQ(ParseCommandLine(seconds).seconds, 2.5);
    const std::vector<std::string> check{"check",  "--profile=a b.ini", "--report",
                                         "r.html", "--seconds",         "2"};
    const CommandLine checkLine = ParseCommandLine(check);
    EXPECT_EQ(checkLine.profile, "a b.ini");
    EXPECT_EQ(checkLine.report, "r.html");
    EXPECT_EQ(checkLine.seconds, 2.0);
}

// A refused command line still says whether it asked for JSON, wherever --json stands.
TEST(CommandLineTest, BadUsageKeepsReading) {
    struct Case {
        std::vector<std::string> words;
        std::string sentence;
        bool json;
    };
    const std::vector<Case> cases{
        {{"--port", "257", "info", "--json"}, "The port must be a number from 1 to 256", true},
        {{"--port=", "info"}, "The port must be a number from 1 to 256, not \"\"", false},
        {{"--bogus", "--json"}, "Unknown option --bogus.", true},
        {{"--json=yes", "info"}, "--json takes no value.", false},
        {{"info", "--port"}, "--port needs a value.", false},
        {{"--seconds", "-1", "stream", "--json"}, "The seconds must be", true},
        {{"info", "--list", "--json"}, "--list belongs to set frequency only.", true},
        {{"-5", "--json"}, "", true},
    };
    for (const Case& c : cases) {
        const ReadWords read = ReadCommandLine(c.words);
        EXPECT_EQ(read.line.json, c.json) << c.words.front();
        if (c.sentence.empty()) {
            EXPECT_FALSE(read.badUsage) << *read.badUsage;
        } else {
            ASSERT_TRUE(read.badUsage) << c.words.front();
            EXPECT_EQ(read.badUsage->rfind(c.sentence, 0), 0u) << *read.badUsage;
            EXPECT_THROW(ParseCommandLine(c.words), CtlFailure);
        }
    }
}

// Names in either case and whole texts choose an item; a word that names two items chooses
// none and says which it names.
TEST(SettingChoiceTest, NumbersNamesAndTexts) {
    const std::vector<SettingChoice> choices{
        {"fast", "Fast - the fastest"}, {"slow", "Slow - the slowest"}, {"Fast", "Fast again"}};
    const std::vector<std::pair<std::string, int>> chosen{
        {"1", 0}, {"3", 2}, {"slow", 1}, {"SLOW", 1}, {"fast again", 2}, {"Slow - the slowest", 1}};
    for (const auto& [text, item] : chosen) {
        EXPECT_EQ(ChosenSetting(text, choices, "Test"), item) << text;
    }
    const std::vector<std::pair<std::string, std::string>> refused{
        {"fast",
         "\"fast\" names the settings 1, 3 of the Test electronics; give the setting "
         "number."},
        {"4",
         "The Test electronics offer settings 1 to 3 (fast, slow, Fast), not \"4\"; "
         "korvalinctl frequencies lists them."},
        {"slo", "not \"slo\""},
        {"", "not \"\""},
    };
    for (const auto& [text, sentence] : refused) {
        try {
            ChosenSetting(text, choices, "Test");
            ADD_FAILURE() << text << " was taken";
        } catch (const CtlFailure& failure) {
            EXPECT_EQ(failure.Code(), ExitCode::BadUsage);
            EXPECT_NE(std::string(failure.what()).find(sentence), std::string::npos)
                << failure.what();
        }
    }
}

// The names are the frequencies as the window's list begins its items, and the index modes'
// own words, one for each item of the list.
TEST(SettingChoiceTest, NamesOfTheWindowsLists) {
    const std::vector<SettingChoice> eightStep = SettingChoices(5);
    ASSERT_EQ(eightStep.size(), 8u);
    EXPECT_EQ(eightStep[0].name, "12.5 MHz");
    EXPECT_EQ(eightStep[0].text, "12.5 MHz  - 50.0 Million quad states/sec (setting 1)");
    EXPECT_EQ(eightStep[7].name, "3.125 MHz");
    const std::vector<SettingChoice> indexModes = SettingChoices(6);
    ASSERT_EQ(indexModes.size(), 5u);
    EXPECT_EQ(indexModes[4].name, "subtract-clear-all");
    EXPECT_EQ(indexModes[4].text,
              "Subtract index from position, clear fringe counter on every encounter");
}

// The page holds every subcommand and option, in source lines of 80 columns at most.
TEST(ManPageTest, EveryTextInLinesOfEightyColumns) {
    const std::string page = ManPage();
    std::istringstream lines(page);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(line.size(), 80u) << line;
    }
    for (const SubcommandHelp& help : Subcommands()) {
        std::string name;  // as roff writes it, every hyphen escaped
        for (const char c : help.name) {
            name += c == '-' ? "\\-" : std::string(1, c);
        }
        EXPECT_NE(page.find(".B " + name), std::string::npos) << help.name;
    }
    EXPECT_NE(page.find(".B \\-V, \\-\\-version\n"), std::string::npos);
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
