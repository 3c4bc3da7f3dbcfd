/*
 * Runs ParseDataFile on text in memory and checks the result it returns, without files or a store.
 * Two outcomes are kept apart: a bad type line or unit header refuses the file and yields no
 * samples, while trouble among the samples leaves error at None, keeps the complete samples before
 * it and is reported through stop, stopLine and stopText. Values are addressed as
 * samples[row][column], with whole numbers in whole and decimals in real. The tables run one test
 * body over many inputs, and their line numbers count from 1 with the type line included.
 */
#include "core/data_files/data_file_parse.h"

#include <gtest/gtest.h>

#include <string>

namespace korvalin {
namespace {

const std::string kSetupHeader =
    "bvv2setupandstatus\r\nPosUnits=microns\r\nPositionResMult=0.5\r\n"
    "PositionInterpMult=0.015625\r\nPos\t\t\txAD\tyAD\tStatus\tTime\r\n";

TEST(ParseDataFile, ReadsHeaderAndSamplesOfEachKind) {
    const ParsedDataFile setup = ParseDataFile(kSetupHeader +
                                               "1024\t512\t500\t0\t0.0160\r\n"
                                               "-7\t65535\t0\t-1\t1.5000\r\n");
    ASSERT_EQ(setup.error, DataFileError::None);
    EXPECT_EQ(setup.kind, DataFileKind::SetupStatus);
    EXPECT_EQ(setup.units, (FileUnits{"microns", 0.5f, 0.015625f}));
    ASSERT_EQ(setup.samples.size(), 2u);
    EXPECT_EQ(setup.samples[1][0].whole, -7);
    EXPECT_EQ(setup.samples[1][1].whole, 65535);
    EXPECT_EQ(setup.samples[1][3].whole, -1);
    EXPECT_EQ(setup.samples[1][4].real, 1.5f);
    // Compared exactly, so the sum is formed in float and in file order.
    EXPECT_EQ(setup.totalTime, 0.016f + 1.5f);
    EXPECT_EQ(setup.stop, SampleStop::EndOfFile);

    const ParsedDataFile signal = ParseDataFile(
        "bvv2encodersignal\r\nxAD\tyAD\tMag\tAngle\tTime\r\n65520\t1\t2\t3\t0.0010\r\n");
    ASSERT_EQ(signal.error, DataFileError::None);
    EXPECT_EQ(signal.kind, DataFileKind::EncoderSignal);
    EXPECT_FALSE(signal.units.has_value());
    ASSERT_EQ(signal.samples.size(), 1u);
    // The parser keeps the unsigned number from the file; it is not yet the signed 16-bit value
    // -16.
    EXPECT_EQ(signal.samples[0][0].whole, 65520);

    // Line feeds alone end the lines here. The runs of tabs must count as one separator, or the
    // velocity would not land in column 1.
    const ParsedDataFile velocity = ParseDataFile(
        "bvv2positionvelocity\nPosUnits=counts\nPositionResMult=1\nPositionInterpMult=1\n"
        "Pos\t\t\tVel\t\t\tTime\n5\t\t-2.5E-6\t\t\t0.0020\n");
    ASSERT_EQ(velocity.error, DataFileError::None);
    EXPECT_EQ(velocity.kind, DataFileKind::PositionVelocity);
    ASSERT_EQ(velocity.samples.size(), 1u);
    EXPECT_EQ(velocity.samples[0][1].real, -2.5e-6f);

    // Carriage returns alone end the lines, and blanks take the place of tabs in the sample.
    const ParsedDataFile strength = ParseDataFile(
        "bvv2signalstrength\rPosUnits=deg\rPositionResMult=0.036\rPositionInterpMult=1\r"
        "Pos\t\t\txAD\tyAD\tTime\r1 2 3 4\r");
    ASSERT_EQ(strength.error, DataFileError::None);
    EXPECT_EQ(strength.kind, DataFileKind::SignalStrength);
    EXPECT_EQ(strength.units->unitText, "deg");
    EXPECT_EQ(strength.samples.size(), 1u);
}

TEST(ParseDataFile, SamplesAreAStreamOfNumbersNotOfLines) {
    // Line ends only separate numbers: a sample may be split or joined across lines, and
    // blank lines or a missing final line end change nothing.
    const ParsedDataFile file =
        ParseDataFile("bvv2encodersignal\r\nheader\r\n1 2\r\n3\t4 0.5 5 6 7 8\r\n\r\n  0.25");
    ASSERT_EQ(file.error, DataFileError::None);
    // Ten numbers at five to a sample make 1 2 3 4 0.5 and 5 6 7 8 0.25, although the line ends
    // fall elsewhere.
    ASSERT_EQ(file.samples.size(), 2u);
    EXPECT_EQ(file.samples[0][3].whole, 4);
    EXPECT_EQ(file.samples[1][0].whole, 5);
    EXPECT_EQ(file.totalTime, 0.75f);
    EXPECT_EQ(file.stop, SampleStop::EndOfFile);
}

struct RejectCase {
    const char* name;
    // A std::string and not a plain pointer, so that a case can contain NUL bytes.
    std::string text;
};

class RejectedFirstLine : public testing::TestWithParam<RejectCase> {};

TEST_P(RejectedFirstLine, IsAnUnknownType) {
    const ParsedDataFile file = ParseDataFile(GetParam().text);
    EXPECT_EQ(file.error, DataFileError::UnknownType);
    EXPECT_TRUE(file.samples.empty());
}

// The type line has to match as a whole: a blank on either side, other letter case, a mere
// beginning of the name or a NUL behind it makes the type unknown. Cases with a NUL pass their
// length, or the text would end there: 17 letters of the name, the NUL, an x and \r\n make 21.
INSTANTIATE_TEST_SUITE_P(
    Table, RejectedFirstLine,
    testing::Values(RejectCase{"Empty", ""}, RejectCase{"OnlyALineEnd", "\r\n"},
                    RejectCase{"TrailingBlank", "bvv2setupandstatus \r\n"},
                    RejectCase{"UpperCase", "BVV2SETUPANDSTATUS\r\n"},
                    RejectCase{"LeadingBlank", " bvv2encodersignal\r\n"},
                    RejectCase{"Prefix", "bvv2setup\r\n"},
                    RejectCase{"NulInsideTheLine", std::string("bvv2encodersignal\0x\r\n", 21)},
                    RejectCase{"NulAfterTheMagic",
                               std::string("bvv2encodersignal\0\r\n1 2 3 4 5\r\n", 31)},
                    RejectCase{"Binary", std::string("\x7f"
                                                     "ELF\x02\x01\x01\0\0\0\xff\xfe",
                                                     13)},
                    RejectCase{"ByteOrderMark",
                               "\xef\xbb\xbf"
                               "bvv2encodersignal\r\n"},
                    RejectCase{"SettingsFile", "lissplot=79\r\npositionplot=4\r\n"}),
    [](const auto& test) { return test.param.name; });

TEST(ParseDataFile, AcceptsEveryLineEndAfterTheMagicLine) {
    // With the empty end the file stops right after the type name. It is still accepted, since
    // this kind has no unit header that could be missing.
    for (const char* end : {"\r\n", "\n", "\r", ""}) {
        EXPECT_EQ(ParseDataFile(std::string("bvv2encodersignal") + end).error, DataFileError::None)
            << testing::PrintToString(end);
    }
}

struct HeaderCase {
    const char* name;
    std::string header;  // what follows the magic line
    int line;            // of the header value that does not convert
    const char* value;
};

class BadUnitHeader : public testing::TestWithParam<HeaderCase> {};

TEST_P(BadUnitHeader, IsAConversionErrorWithNoSamples) {
    const HeaderCase& c = GetParam();
    // Column titles and a good sample follow each header, so the header alone decides the outcome.
    const ParsedDataFile file =
        ParseDataFile("bvv2setupandstatus\r\n" + c.header + "header\r\n1 2 3 4 0.5\r\n");
    EXPECT_EQ(file.error, DataFileError::BadUnitHeader);
    EXPECT_EQ(file.headerLine, c.line);
    EXPECT_EQ(file.headerValue, c.value);
    EXPECT_TRUE(file.samples.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadUnitHeader,
    testing::Values(
        HeaderCase{"Letters", "PosUnits=mm\r\nPositionResMult=abc\r\nPositionInterpMult=1\r\n", 3,
                   "abc"},
        HeaderCase{"EmptyValue", "PosUnits=mm\r\nPositionResMult=1\r\nPositionInterpMult=\r\n", 4,
                   ""},
        HeaderCase{"CommaDecimal", "PosUnits=mm\r\nPositionResMult=0,5\r\nPositionInterpMult=1\r\n",
                   3, "0,5"},
        HeaderCase{"OutOfFloatRange",
                   "PosUnits=mm\r\nPositionResMult=1e39\r\nPositionInterpMult=1\r\n", 3, "1e39"},
        HeaderCase{"ShortKeyEatsTheValue", "PosUnits=mm\r\nResMult=0.5\r\nPositionInterpMult=1\r\n",
                   3, ""},
        HeaderCase{"MissingLines", "PosUnits=mm\r\n", 3, ""}),
    [](const auto& test) { return test.param.name; });

TEST(ParseDataFile, ReadsUnitHeaderByPositionWithoutComparingKeys) {
    // The keys are only cut off by their length; blanks around the number are allowed.
    const ParsedDataFile file = ParseDataFile(
        "bvv2setupandstatus\r\nXXXXXXXXXnanometers\r\nXXXXXXXXXXXXXXXX 5000 \r\n"
        "XXXXXXXXXXXXXXXXXXX2.5e-1\r\nheader\r\n");
    ASSERT_EQ(file.error, DataFileError::None);
    // 9, 16 and 19 characters are cut off, the lengths of PosUnits=, PositionResMult= and
    // PositionInterpMult=.
    EXPECT_EQ(file.units, (FileUnits{"nanometers", 5000.0f, 0.25f}));

    // Pos is shorter than its key of nine characters and leaves an empty unit text. That is no
    // error, because text needs no conversion, and the absent title line is accepted too.
    const ParsedDataFile shortUnits =
        ParseDataFile("bvv2setupandstatus\r\nPos\r\nPositionResMult=1\r\nPositionInterpMult=1\r\n");
    ASSERT_EQ(shortUnits.error, DataFileError::None);
    EXPECT_EQ(shortUnits.units->unitText, "");
}

TEST(ParseDataFile, KeepsAtMost79CharactersOfAHeaderLine) {
    const std::string longUnits(100, 'u');
    const ParsedDataFile file = ParseDataFile("bvv2setupandstatus\r\nPosUnits=" + longUnits +
                                              "\r\nPositionResMult=1\r\nPositionInterpMult=1\r\n");
    ASSERT_EQ(file.error, DataFileError::None);
    // The limit covers the key as well: 79 less the 9 of PosUnits= leaves 70 of the 100 letters.
    EXPECT_EQ(file.units->unitText, std::string(79 - 9, 'u'));
}

struct StopCase {
    const char* name;
    std::string samples;
    std::size_t count;
    SampleStop stop;
    // Checked only when reading stopped early; cases that reach the end of the file put 0 here.
    int line;
    std::string text;
};

class SampleStops : public testing::TestWithParam<StopCase> {};

TEST_P(SampleStops, KeepTheSamplesBeforeTheStop) {
    const StopCase& c = GetParam();
    const ParsedDataFile file =
        ParseDataFile("bvv2encodersignal\r\nxAD\tyAD\tMag\tAngle\tTime\r\n" + c.samples);
    // A stop among the samples is not an error of the file, so this holds for each case in the
    // table.
    ASSERT_EQ(file.error, DataFileError::None);
    EXPECT_EQ(file.samples.size(), c.count);
    EXPECT_EQ(file.stop, c.stop);
    if (c.stop != SampleStop::EndOfFile) {
        EXPECT_EQ(file.stopLine, c.line);
    }
    EXPECT_EQ(file.stopText, c.text);
    // Only the kept samples count towards the elapsed time.
    EXPECT_EQ(file.totalTime, 0.5f * static_cast<float>(c.count));
}

// An interval of 0.5 is exact in binary, so the total time can be compared with the count times
// 0.5 without a tolerance.
const std::string kGood = "1\t2\t3\t4\t0.5000\r\n";

INSTANTIATE_TEST_SUITE_P(
    Table, SampleStops,
    testing::Values(
        StopCase{"NoSamples", "", 0, SampleStop::EndOfFile, 0, ""},
        StopCase{"TwoGood", kGood + kGood, 2, SampleStop::EndOfFile, 0, ""},
        StopCase{"Letters", kGood + "1\t2\tx3\t4\t0.5\r\n" + kGood, 1, SampleStop::BadNumber, 4,
                 "x3"},
        StopCase{"PatternTooWide", kGood + "65536\t0\t0\t0\t0.5\r\n", 1, SampleStop::BadNumber, 4,
                 "65536"},
        StopCase{"PatternSigned", "-1\t0\t0\t0\t0.5\r\n", 0, SampleStop::BadNumber, 3, "-1"},
        StopCase{"RealInAWholeColumn", "1.0\t0\t0\t0\t0.5\r\n", 0, SampleStop::BadNumber, 3, "1.0"},
        StopCase{"NotANumberInterval", kGood + "1\t2\t3\t4\tNAN\r\n", 1, SampleStop::BadNumber, 4,
                 "NAN"},
        StopCase{"CommaInterval", "1\t2\t3\t4\t0,5\r\n", 0, SampleStop::BadNumber, 3, "0,5"},
        StopCase{"Binary", kGood + std::string("\x01\x02\xff\0\x80", 5), 1, SampleStop::BadNumber,
                 4, std::string("\x01\x02\xff\0\x80", 5)},
        StopCase{"LongGarbageIsCut", std::string(200, '9') + "x\r\n", 0, SampleStop::BadNumber, 3,
                 "999999999999999999999999"},
        StopCase{"PartialLastSample", kGood + "1\t2\t3", 1, SampleStop::IncompleteSample, 4, ""},
        StopCase{"PartialLastSampleWithLineEnd", kGood + kGood + "1\t2\t3\t4\r\n", 2,
                 SampleStop::IncompleteSample, 6, ""}),
    [](const auto& test) { return test.param.name; });

TEST(ParseDataFile, StopsAtTheCapacityAndSaysWhere) {
    const int capacity = FormatOf(DataFileKind::SetupStatus).capacity;
    std::string text = kSetupHeader;
    for (int i = 0; i < capacity + 3; ++i) {
        text += std::to_string(i) + "\t0\t0\t0\t0.0010\r\n";
    }
    const ParsedDataFile file = ParseDataFile(text);
    ASSERT_EQ(file.error, DataFileError::None);
    ASSERT_EQ(file.samples.size(), static_cast<std::size_t>(capacity));
    EXPECT_EQ(file.samples.back()[0].whole, capacity - 1);
    EXPECT_EQ(file.stop, SampleStop::CapacityReached);
    EXPECT_EQ(file.stopLine, 5 + capacity + 1);
}

TEST(ParseDataFile, ExactlyTheCapacityIsAWholeFile) {
    const int capacity = FormatOf(DataFileKind::SetupStatus).capacity;
    std::string text = kSetupHeader;
    for (int i = 0; i < capacity; ++i) {
        text += "1\t0\t0\t0\t0.0010\r\n";
    }
    // The blank lines at the end hold no number, so a full set must still count as read to the
    // end. CapacityReached is reserved for files with more to read.
    const ParsedDataFile file = ParseDataFile(text + "\r\n  \r\n");
    EXPECT_EQ(file.samples.size(), static_cast<std::size_t>(capacity));
    EXPECT_EQ(file.stop, SampleStop::EndOfFile);
}

}  // namespace
}  // namespace korvalin
