// Streamed points and blocks: the marker hunt and the data behind it.
#include <array>
#include <string>

#include "port_fixture.h"

namespace korvalin::testing_support {
namespace {

struct PointCase {
    std::string name;
    Bytes stream;
    int result;
    // The words do not land in stream order: the first word after the marker goes to the second
    // output and the second word to the first. The stream words 1, 2, 3, 4 therefore give {2, 1,
    // 3, 4}.
    std::array<int16_t, 4> outputs;  // first to fourth output
};

void PrintTo(const PointCase& c, std::ostream* os) {
    *os << c.name;
}

class PointTest : public OpenPortParamTest<PointCase> {};

TEST_P(PointTest, HuntsTheMarkerAndReadsEightBytes) {
    const PointCase& c = GetParam();
    device.queue(c.stream);
    // No successful case expects -7, so a value still at -7 after a failed read shows that the
    // reader left the output alone.
    std::array<int16_t, 4> out = {-7, -7, -7, -7};
    EXPECT_EQ(ReadLissPoint(kPort, &out[0], &out[1], &out[2], &out[3]), c.result);
    EXPECT_EQ(out, c.outputs);
    EXPECT_TRUE(device.drain().empty());  // a reader sends nothing
}

constexpr std::array<int16_t, 4> kUntouched = {-7, -7, -7, -7};

// A single 0xFF followed by another byte is no marker, so the hunt goes on past 0xFF 0x34. Once a
// pair is found the data starts at once: in FF FF FF 00 the third FF is the low byte of the first
// word, 0x00FF = 255, which goes to the second output. Words are little-endian and signed, so 00
// 80 reads as -32768. A point cut off after five of its eight bytes fails as a whole and sets no
// output.
INSTANTIATE_TEST_SUITE_P(
    Points, PointTest,
    ::testing::Values(
        PointCase{"StrayBytesBeforeTheMarker",
                  {0x12, 0xFF, 0x34, 0xFF, 0xFF, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x04, 0x00},
                  0,
                  {2, 1, 3, 4}},
        PointCase{"DataStartRightAfterTheFirstPair",
                  {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
                  0,
                  {0, 255, 0, 0}},
        PointCase{"SignedWords",
                  {0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x80, 0xFF, 0x7F, 0x01, 0x00},
                  0,
                  {-32768, -2, 32767, 1}},
        PointCase{"NoMarker", {0x12, 0xFF, 0x34, 0xFF}, -1, kUntouched},
        PointCase{"ShortPoint", {0xFF, 0xFF, 0x01, 0x02, 0x03, 0x04, 0x05}, -1, kUntouched},
        PointCase{"Silent", {}, -1, kUntouched}),
    ByName());

TEST_F(OpenPortTest, PointsFollowOneAnother) {
    // The second call can only give 6, 5, 7, 8 if the first one took exactly its ten bytes, two of
    // marker and eight of data, and left the rest on the line.
    device.queue({0xFF, 0xFF, 1, 0, 2, 0, 3, 0, 4, 0, 0xFF, 0xFF, 5, 0, 6, 0, 7, 0, 8, 0});
    int16_t a = 0, b = 0, c = 0, d = 0;
    ASSERT_EQ(ReadLissPoint(kPort, &a, &b, &c, &d), 0);
    ASSERT_EQ(ReadLissPoint(kPort, &a, &b, &c, &d), 0);
    EXPECT_EQ(a, 6);
    EXPECT_EQ(b, 5);
    EXPECT_EQ(c, 7);
    EXPECT_EQ(d, 8);
}

TEST_F(OpenPortTest, AChatteringLineWithoutMarkerEndsTheHunt) {
    // A device streaming garbage would otherwise keep the hunt going for ever.
    Later feeder(0ms, [this] { device.send(Bytes(20000, 0x00)); });
    int16_t a = 0;
    EXPECT_EQ(ReadLissPoint(kPort, &a, &a, &a, &a), -1);
}

using ReadBlock = int (*)(int, int, int16_t*);

class BlockTest : public OpenPortParamTest<ReadBlock> {};

TEST_P(BlockTest, ReadsNWordsBehindTheMarker) {
    const ReadBlock readBlock = GetParam();
    // One stray byte comes before the marker. The last word is itself FF FF and must be read as
    // -1, since the hunt is over once the data has begun.
    device.queue({0x00, 0xFF, 0xFF, 0x01, 0x00, 0xFE, 0xFF, 0xFF, 0xFF});
    std::array<int16_t, 3> values = {};
    EXPECT_EQ(readBlock(kPort, 3, values.data()), 0);
    EXPECT_EQ(values, (std::array<int16_t, 3>{1, -2, -1}));

    // Three data bytes arrive where three words need six. The first word is complete, yet it must
    // not reach the caller either: all three 9s stay.
    device.queue({0xFF, 0xFF, 0x01, 0x00, 0x02});
    values = {9, 9, 9};
    EXPECT_EQ(readBlock(kPort, 3, values.data()), -1);  // short block
    EXPECT_EQ(values, (std::array<int16_t, 3>{9, 9, 9}));
}

TEST_P(BlockTest, TheLargestBlockFitsAndLargerCountsAreRefused) {
    const ReadBlock readBlock = GetParam();
    // The extra element past the largest block stays 0 unless the reader writes beyond the count
    // it was given.
    std::vector<int16_t> values(BVCMDS_MAX_ASYNC_READ_WORDS + 1, 0);
    Bytes block = {0xFF, 0xFF};
    // Each word holds its own index, low byte first: word 258 is sent as 02 01. A lost or shifted
    // byte would then show in the last word, which must equal the maximum minus one.
    for (int i = 0; i < BVCMDS_MAX_ASYNC_READ_WORDS; ++i) {
        block.push_back(static_cast<uint8_t>(i & 0xFF));
        block.push_back(static_cast<uint8_t>(i >> 8));
    }
    {
        // The feeder's lambda uses block by reference, so the inner scope ends the feeder while
        // block still exists and before the values are checked.
        Later feeder(0ms, [this, &block] { device.send(block); });
        ASSERT_EQ(readBlock(kPort, BVCMDS_MAX_ASYNC_READ_WORDS, values.data()), 0);
    }
    EXPECT_EQ(values[BVCMDS_MAX_ASYNC_READ_WORDS - 1], BVCMDS_MAX_ASYNC_READ_WORDS - 1);
    EXPECT_EQ(values[BVCMDS_MAX_ASYNC_READ_WORDS], 0);  // nothing written past n

    // A one-word block waits on the line while a count above the maximum, a count of zero and a
    // null buffer are each refused. Had one of these calls consumed bytes, the valid read at the
    // end could not return 1.
    device.queue({0xFF, 0xFF, 0x01, 0x00});
    EXPECT_EQ(readBlock(kPort, BVCMDS_MAX_ASYNC_READ_WORDS + 1, values.data()), -1);
    EXPECT_EQ(readBlock(kPort, 0, values.data()), -1);
    EXPECT_EQ(readBlock(kPort, 1, nullptr), -1);
    // None of the refused calls read: the queued block is still there.
    EXPECT_EQ(readBlock(kPort, 1, values.data()), 0);
    EXPECT_EQ(values[0], 1);
}

INSTANTIATE_TEST_SUITE_P(Families, BlockTest, ::testing::Values(ReadAsyncNira, ReadAsyncKesa));

}  // namespace
}  // namespace korvalin::testing_support
