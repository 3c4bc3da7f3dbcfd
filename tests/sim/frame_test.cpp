/*
 * Checks how frames are built, judged and decoded, against bytes written out by hand. A standard
 * request is 0x80, the command, the payload length twice, the payload, and a 16-bit sum of all
 * bytes before it, low byte first; a block start carries the length six times. Reading goes in two
 * steps: checkHeader() tells whether the header is whole and how long the frame is, then
 * decodeFrame() checks the sum and takes out the payload.
 */
#include "frame.h"

#include <gtest/gtest.h>

namespace korvalin::sim {
namespace {

// Values must fit a byte, as the cast drops higher bits: 0x151 would become 0x51.
Bytes hex(std::initializer_list<int> values) {
    Bytes out;
    for (int v : values) {
        out.push_back(static_cast<std::uint8_t>(v));
    }
    return out;
}

TEST(Frame, ChecksumKeepsSixteenBits) {
    const Bytes many(300, 0xFF);  // 76500: wraps past 65536
    EXPECT_EQ(frameChecksum(many), 76500 - 65536);
    EXPECT_EQ(frameChecksum({}), 0);
}

// The last argument is the value's width in bytes: 10000 is 0x2710, sent as 10 27 and padded with
// zeros to four.
TEST(Frame, ReplyCarriesCommandAndLengthAndChecksum) {
    EXPECT_EQ(buildReply(0x51, 0x1234, 2), hex({0x90, 0x51, 0x02, 0x02, 0x34, 0x12, 0x2B, 0x01}));
    EXPECT_EQ(buildReply(0x62, 10000, 4),
              hex({0x90, 0x62, 0x04, 0x04, 0x10, 0x27, 0x00, 0x00, 0x31, 0x01}));
}

// The layout is part of the case because the caller has to name it to both functions.
struct DecodeCase {
    const char* what;
    Bytes frame;
    FrameLayout layout;
    std::uint8_t command;
    Bytes payload;
};

class DecodeHostFrames : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeHostFrames, GivesCommandAndPayload) {
    const auto& c = GetParam();
    const HeaderCheck header = checkHeader(c.frame, c.layout);
    ASSERT_EQ(header.state, HeaderState::Complete);
    // The length counts header and checksum too: 4 + 4 + 2 = 10 for ReadStatus, 8 + 2 + 2 = 12 for
    // the block start.
    ASSERT_EQ(header.frameLength, c.frame.size());
    auto request = decodeFrame(c.frame, c.layout);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->command, c.command);
    EXPECT_EQ(request->payload, c.payload);
}

// The host's own frames, byte for byte as it writes them.
INSTANTIATE_TEST_SUITE_P(
    Frame, DecodeHostFrames,
    testing::Values(
        DecodeCase{"ReadStatus", hex({0x80, 0x51, 4, 4, 0x00, 0x40, 0x02, 0x00, 0x1B, 0x01}),
                   FrameLayout::Standard, 0x51, hex({0x00, 0x40, 0x02, 0x00})},
        DecodeCase{"WriteGenReg2",
                   hex({0x80, 0x50, 6, 6, 0xC0, 0x02, 0x02, 0x00, 0x02, 0xC0, 0x62, 0x02}),
                   FrameLayout::Standard, 0x50, hex({0xC0, 0x02, 0x02, 0x00, 0x02, 0xC0})},
        DecodeCase{"ControllerVersion", hex({0x80, 0x80, 4, 4, 0, 0, 2, 0, 0x0A, 0x01}),
                   FrameLayout::Standard, 0x80, hex({0, 0, 2, 0})},
        DecodeCase{"NiraBlockStart", hex({0x80, 0x65, 2, 2, 2, 2, 2, 2, 0x01, 0x02, 0xF4, 0x00}),
                   FrameLayout::BlockStart, 0x65, hex({0x01, 0x02})}),
    [](const auto& p) { return std::string(p.param.what); });

// The right sum is 0x011B. Only its high byte is wrong here, so comparing low bytes alone would
// not pass.
TEST(Frame, WrongChecksumIsRejected) {
    const Bytes frame = hex({0x80, 0x51, 4, 4, 0x00, 0x40, 0x02, 0x00, 0x1B, 0x02});
    EXPECT_FALSE(decodeFrame(frame, FrameLayout::Standard));
}

TEST(Frame, HeaderNeedsMatchingLengthCopies) {
    EXPECT_EQ(checkHeader(hex({0x80, 0x51, 4}), FrameLayout::Standard).state,
              HeaderState::NeedMore);
    EXPECT_EQ(checkHeader(hex({0x80, 0x51, 4, 5}), FrameLayout::Standard).state,
              HeaderState::Invalid);
    // A block start is judged on each copy as it arrives.
    EXPECT_EQ(checkHeader(hex({0x80, 0xA8, 3, 3, 3, 9}), FrameLayout::BlockStart).state,
              HeaderState::Invalid);
    EXPECT_EQ(checkHeader(hex({0x80, 0xA8, 3, 3, 3}), FrameLayout::BlockStart).state,
              HeaderState::NeedMore);
}

// The payload's first two bytes are the address, the next two the data length, then the written
// word; longValue() reads the first four as one number.
TEST(Frame, RequestFieldsAreLowByteFirst) {
    Request request{0x50, hex({0xFF, 0xF0, 0x02, 0x00, 0xFF, 0xF0})};
    EXPECT_EQ(request.address(), 0xF0FF);
    EXPECT_EQ(request.dataLength(), 2);
    EXPECT_EQ(request.writtenWord(), 0xF0FF);
    Request longRequest{0x51, hex({0x00, 0x00, 0x69, 0x00})};
    EXPECT_EQ(longRequest.longValue(), 0x00690000u);
    // Short payloads read as zero rather than past their end.
    EXPECT_EQ(Request{}.writtenWord(), 0);
}

// The seeded host traffic is made with these two builders, so its frames are only as good as these
// bytes.
TEST(Frame, HostBuildersMatchTheWire) {
    EXPECT_EQ(buildRequest(0x64, hex({0, 0, 0, 0})),
              hex({0x80, 0x64, 4, 4, 0, 0, 0, 0, 0xEC, 0x00}));
    EXPECT_EQ(buildBlockStart(0x65, hex({0x01, 0x02})),
              hex({0x80, 0x65, 2, 2, 2, 2, 2, 2, 0x01, 0x02, 0xF4, 0x00}));
}

}  // namespace
}  // namespace korvalin::sim
