// Register writes, the position counter, index centring and the resets, as the library sees
// them.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "device_fixture.h"

namespace korvalin::sim {
namespace {

using namespace korvalin::testing_support;

using Clock = std::chrono::steady_clock;

class Registers : public SimulatedDevice {
  protected:
    void SetUp() override { start(); }

    int readAfterSync(int (*read)(int)) { return resync() ? read(kCom) : -100; }
    std::int32_t position() {
        std::int32_t p = -1;
        EXPECT_TRUE(resync());
        EXPECT_EQ(ReadPosition(kCom, &p), 0);
        return p;
    }
};

TEST_F(Registers, WritesReadBack) {
    struct Case {
        const char* what;
        int (*write)(int, int);
        int value;
        int (*read)(int);
        int expected;
    };
    const Case cases[] = {
        {"interpolation", WriteInterpReg, 0x0FF, ReadInterpDepth, 0x0FF},
        {"state/frequency", WriteStateFreqReg, 0x13, ReadStateFreqReg, 0x13},
        {"index angle", WriteIndexAngleReg, 0x123, ReadIndexAngle, 0x123},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(resync());
        EXPECT_EQ(c.write(kCom, c.value), 0) << c.what;
        EXPECT_EQ(readAfterSync(c.read), c.expected) << c.what;
    }
    // The engineering path: a raw word through the synchronised write.
    EXPECT_EQ(SyncAndWrite(kCom, 0, 0xC105), 1);
    std::uint16_t value = 0;
    EXPECT_EQ(SyncAndRead(kCom, 0, 0x4F00, &value), 1);
    EXPECT_EQ(value, 0x05);
}

TEST_F(Registers, InterpolationMovesTheCountInSteps) {
    EXPECT_EQ(position(), 10496);  // 10.25 periods at 1024 counts
    port_->setMotion({MotionKind::Still, 10.3});
    EXPECT_EQ(position(), 10547);
    ASSERT_TRUE(resync());
    ASSERT_EQ(WriteInterpReg(kCom, 3), 0);  // x4: a step is 256 counts
    EXPECT_EQ(position(), 10496);
}

TEST_F(Registers, GeneralCommandsTwoThenFourZeroTheCounter) {
    EXPECT_EQ(position(), 10496);
    ASSERT_TRUE(resync());
    ASSERT_EQ(WriteGenReg(kCom, 4), 0);  // without 2 first: nothing
    EXPECT_EQ(position(), 10496);
    ASSERT_TRUE(resync());
    ASSERT_EQ(WriteGenReg(kCom, 2), 0);
    ASSERT_TRUE(resync());
    ASSERT_EQ(WriteGenReg(kCom, 4), 0);
    EXPECT_EQ(position(), 0);
    port_->setMotion({MotionKind::Still, 9.25});
    // One period back: -1024 as a 28-bit two's complement count.
    EXPECT_EQ(position(), 0x0FFFFC00);
    std::int32_t shifted = 0;
    ASSERT_TRUE(resync());
    ASSERT_EQ(ReadShiftedPosition(kCom, &shifted), 0);
    EXPECT_EQ(shifted, -1024);
}

TEST_F(Registers, CentringShowsBitElevenThenBothIndexBitsOnce) {
    ASSERT_TRUE(resync());
    ASSERT_EQ(WriteGenReg(kCom, 20), 0);
    EXPECT_EQ(readAfterSync(ReadStatus) & 0x0E00, 0x0800);
    const auto giveUp = Clock::now() + std::chrono::seconds(5);
    int status = 0;
    do {
        status = readAfterSync(ReadStatus);
    } while ((status & 0x0800) && Clock::now() < giveUp);
    EXPECT_EQ(status & 0x0E00, 0x0600);
    EXPECT_EQ(readAfterSync(ReadStatus) & 0x0E00, 0);
}

TEST_F(Registers, AlarmAndIndexBitsFollowTheHead) {
    struct Case {
        double at;
        int bits;  // bits 2, 3 and 9
    };
    for (auto c : {Case{10.25, 0x000C}, Case{46.0, 0x0000}, Case{20.25, 0x020C}}) {
        port_->setMotion({MotionKind::Still, c.at});
        EXPECT_EQ(readAfterSync(ReadStatus) & 0x020C, c.bits) << c.at;
    }
}

TEST_F(Registers, PositionPartsAreConsistentWhileMoving) {
    // A million counts a second: the low twelve bits wrap every 4 ms, so parts taken at
    // different moments would be off by multiples of 4096.
    port_->setMotion({MotionKind::Constant, 0.0, 1000.0});
    for (int i = 0; i < 30; ++i) {
        ASSERT_TRUE(resync());
        const auto before = static_cast<std::int64_t>(std::floor(port_->headPosition() * 1024));
        std::int32_t p = 0;
        ASSERT_EQ(ReadPosition(kCom, &p), 0);
        const auto after = static_cast<std::int64_t>(std::floor(port_->headPosition() * 1024));
        EXPECT_GE(p, before);
        EXPECT_LE(p, after);
    }
}

TEST_F(Registers, SoftwareResetGoesQuietThenRestartsTheCounter) {
    ASSERT_TRUE(resync());
    ASSERT_EQ(SoftwareSystemReset(kCom), 0);
    EXPECT_EQ(SendSync(kCom), -1);
    // Each unanswered sync waits out the port's time-out: polling until the silence is over
    // neither spins nor guesses its length.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (SendSync(kCom) != 0) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "still quiet after the reset";
        ClearRxBuffer(kCom);
    }
    EXPECT_EQ(position(), 0);
    EXPECT_EQ(readAfterSync(ReadInterpDepth), 1023);  // settings survive
}

TEST_F(Registers, ControllerAndPotentiometerCommands) {
    struct Case {
        const char* what;
        int (*call)(int);
        int expected;
    };
    const Case cases[] = {{"version", ReadMSPVersion_M, 0x0201},
                          {"checksum", ReadMSPChecksum_M, 0x5A3C},
                          {"power-on time", ReadPowerOnTime_M, 1234},
                          {"power-on cycles", ReadPowerOnCycles_M, 87},
                          {"flash", FlashEpot, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(readAfterSync(c.call), c.expected) << c.what;
    }
    ASSERT_TRUE(resync());
    ASSERT_EQ(WriteEpotValues(kCom, 0x1234), 0);
    unsigned char a = 0, b = 0, c = 0, d = 0;
    ASSERT_TRUE(resync());
    ASSERT_EQ(ReadEpotValues(kCom, &a, &b, &c, &d), 0);
    EXPECT_EQ(a, 0x12);
    EXPECT_EQ(b, 0x34);
    ASSERT_TRUE(resync());
    EXPECT_EQ(SoftwareReset_M(kCom), 0);
    EXPECT_TRUE(resync());
    EXPECT_EQ(port_->counters().frames(0x84), 1u);
}

// Paced, the gap that makes a lone 0x80 a sync is shorter than two characters: each sync must
// still be heard alone and no request's start byte taken for one, at any line speed.
TEST_F(SimulatedDevice, PacedLinesTellSyncsFromRequestsAtEveryBaud) {
    for (const int baud : {9600, 38400, 115200}) {
        PortConfig config = testConfig();
        config.pacing.paced = true;
        config.baud = baud;
        start(config, baud);
        constexpr int kExchanges = 10;
        for (int i = 0; i < kExchanges; ++i) {
            ASSERT_TRUE(resync()) << baud;
            ASSERT_EQ(ReadVersion(kCom), 0x0210) << baud;
        }
        const Counters counters = port_->counters();
        EXPECT_EQ(counters.syncs, static_cast<std::uint64_t>(kExchanges)) << baud;
        EXPECT_EQ(counters.frames(0x51), static_cast<std::uint64_t>(kExchanges)) << baud;
        EXPECT_EQ(counters.badFrames, 0u) << baud;
        TearDown();
        simulator_.reset();
    }
}

}  // namespace
}  // namespace korvalin::sim
