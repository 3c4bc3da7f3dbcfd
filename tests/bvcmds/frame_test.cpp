// Frame arithmetic that no reply on the wire can reach.
#include <vector>

#include <gtest/gtest.h>

#include "frame.h"

namespace {

// The sum is kept modulo 65536: 300 * 255 = 76500 leaves 10964.
TEST(FrameChecksum, WrapsAtSixteenBits) {
    const std::vector<uint8_t> bytes(300, 0xFF);  // 76500
    EXPECT_EQ(bvcmds::frameChecksum(bytes.data(), bytes.size()), 76500 - 65536);
    const std::vector<uint8_t> exact(258, 0xFF);  // 65790 keeps 254
    EXPECT_EQ(bvcmds::frameChecksum(exact.data(), exact.size()), 0xFE);
}

// Bit 27 decides all bits above it: set, they become ones; clear, they become zeros, so 0xF7FFFFFF
// gives 0x07FFFFFF.
TEST(SignExtend, CopiesTheSignBitUpwards) {
    EXPECT_EQ(bvcmds::signExtend(0x08000000u, 27), static_cast<int32_t>(0xF8000000u));
    EXPECT_EQ(bvcmds::signExtend(0xF7FFFFFFu, 27), 0x07FFFFFF);
    EXPECT_EQ(bvcmds::signExtend(0x20000000u, 29), static_cast<int32_t>(0xE0000000u));
}

}  // namespace
