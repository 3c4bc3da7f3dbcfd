// Random and mutated input for the data file reader.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "data_file_check.h"
#include "text_mutation.h"

namespace korvalin {
namespace {

using testing_support::DataFileReaderProblem;
using testing_support::MutatedText;

// GoogleTest builds a new fixture for each test, so both tests start from the same seed, and a
// failure repeats whichever tests run before it.
class DataFileReaderRobustness : public testing::Test {
  protected:
    std::unique_ptr<AcquisitionStore> store_ = std::make_unique<AcquisitionStore>();
    std::mt19937 random_{2024};
};

// Of the 400 texts, the 80 with i divisible by 5 have no first line. The other 320 fall evenly on
// formats 0 to 3, 80 each. This needs kDataFileFormats to hold at least four entries.
TEST_F(DataFileReaderRobustness, RandomBytesBehindEveryMagicLine) {
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<std::size_t> length(0, 2000);
    for (int i = 0; i < 400; ++i) {
        // Mostly behind a valid first line: plain random bytes never get past it.
        std::string text = i % 5 == 0 ? "" : std::string(kDataFileFormats[i % 4].magic) + "\r\n";
        // The length is drawn once, in the initializer. A draw of 0 leaves the magic line alone,
        // or a wholly empty file.
        for (std::size_t n = length(random_); n > 0; --n) {
            text += static_cast<char>(byte(random_));
        }
        ASSERT_EQ(DataFileReaderProblem(text, *store_), "") << testing::PrintToString(text);
    }
}

TEST_F(DataFileReaderRobustness, MutatedValidFiles) {
    const std::string valid[] = {
        "bvv2setupandstatus\r\nPosUnits=mm\r\nPositionResMult=0.0001\r\nPositionInterpMult=0.25"
        "\r\nPos\t\t\txAD\tyAD\tStatus\tTime\r\n1024\t512\t500\t0\t0.0160\r\n"
        "-5\t1\t2\t3\t12.3460\r\n",
        "bvv2encodersignal\r\nxAD\tyAD\tMag\tAngle\tTime\r\n65520\t1\t2\t3\t0.0010\r\n"
        "0\t65535\t7\t8\t0.0020\r\n",
        "bvv2signalstrength\r\nPosUnits=deg\r\nPositionResMult=0.036\r\nPositionInterpMult=1\r\n"
        "Pos\t\t\txAD\tyAD\tTime\r\n-3\t1023\t512\t0.0000\r\n4\t5\t6\t0.0100\r\n",
        "bvv2positionvelocity\r\nPosUnits=counts\r\nPositionResMult=1\r\nPositionInterpMult=1\r\n"
        "Pos\t\t\tVel\t\t\tTime\r\n0\t\t1234.56774902\t\t\t0.0025\r\n"
        "1\t\t-9.99999974738E-6\t\t\t0.0025\r\n",
    };
    const std::string alphabet = std::string("0123456789-+.eE \t\r\n\xff", 21) + '\0';
    int withSamples = 0;
    for (int i = 0; i < 4000; ++i) {
        // The second argument cycles through 1, 2 and 3 while the file cycles through four. As 3
        // and 4 share no factor, each file meets each value once in every 12 rounds.
        const std::string text = MutatedText(valid[i % 4], 1 + i % 3, alphabet, random_);
        ASSERT_EQ(DataFileReaderProblem(text, *store_), "") << testing::PrintToString(text);
        // The check returns only a problem text, so the input is parsed again here to learn
        // whether it gave samples.
        withSamples += !ParseDataFile(text).samples.empty();
    }
    // Most edits land in the numbers, so the sample paths are exercised, not only refusals.
    EXPECT_GT(withSamples, 1000);
}

}  // namespace
}  // namespace korvalin
