// Ports with other things than the standard electronics behind them.
#include <gtest/gtest.h>

#include "device_fixture.h"

namespace korvalin::sim {
namespace {

using namespace korvalin::testing_support;

// The sync count shows that the host's bytes did reach the simulator, so the failures come from a
// device that keeps silent and not from a link that leads nowhere.
TEST_F(SimulatedDevice, SilentPortAnswersNothing) {
    start(testConfig(DeviceKind::Silent));
    ASSERT_EQ(ConfigPort(kCom, kQuickTimeoutMs, 38400), 0);
    EXPECT_EQ(DoSynchronize(kCom), 0);
    EXPECT_EQ(ReadStatus(kCom), -1);
    EXPECT_GT(port_->counters().syncs, 0u);
    EXPECT_EQ(port_->counters().bytesSent, 0u);
}

// The buffer is cleared in between so that bytes left from the failed synchronise are not read as
// the version's answer. The bytes sent show that the device did speak.
TEST_F(SimulatedDevice, OtherEquipmentAnswersButNotInOurProtocol) {
    start(testConfig(DeviceKind::OtherEquipment));
    EXPECT_EQ(DoSynchronize(kCom), 0);
    ClearRxBuffer(kCom);
    EXPECT_EQ(ReadMSPVersion(kCom), -1);
    EXPECT_GT(port_->counters().bytesSent, 0u);
}

// A register word holds the register number in bits 16 to 23 and the value in the low 16 bits:
// 0x00421234 puts 0x1234 into register 0x42. Success is 0 from the plain calls but 1 from
// SyncAndWrite and SyncAndRead.
TEST_F(SimulatedDevice, NiraRegistersPositionAndBlocks) {
    start(testConfig(DeviceKind::Nira));
    ASSERT_TRUE(resync());
    EXPECT_EQ(WriteRegisterNira(kCom, 0x00421234), 0);
    std::uint16_t value = 0;
    ASSERT_TRUE(resync());
    EXPECT_EQ(ReadRegisterNira(kCom, 0x00420000, &value), 0);
    EXPECT_EQ(value, 0x1234);
    EXPECT_EQ(SyncAndWrite(kCom, 1, 0xFF430005), 1);  // the top byte never reaches the device
    EXPECT_EQ(SyncAndRead(kCom, 1, 0x00430000, &value), 1);
    EXPECT_EQ(value, 5);

    std::int32_t position = 0;
    ASSERT_TRUE(resync());
    EXPECT_EQ(ReadShiftedPositionNira(kCom, &position), 0);
    // 10.25 periods at 4096 counts each: 40960 + 1024 = 41984.
    EXPECT_EQ(position, 10 * 4096 + 1024);

    // The two registers written above, so each block must bring 0x1234 and 5, in the order chosen
    // here.
    const unsigned char chosen[] = {0x42, 0x43};
    ASSERT_TRUE(resync());
    ASSERT_EQ(BeginAsyncNira(kCom, 2, chosen), 0);
    for (int i = 0; i < 5; ++i) {
        std::int16_t words[2] = {};
        ASSERT_EQ(ReadAsyncNira(kCom, 2, words), 0);
        EXPECT_EQ(words[0], 0x1234);
        EXPECT_EQ(words[1], 5);
    }
    EXPECT_EQ(EndAsync(kCom, 2), 9);
    EXPECT_TRUE(resyncAfterStream());
    EXPECT_EQ(port_->counters().streamStops, 1u);
}

TEST_F(SimulatedDevice, KesaValuesRegistersAndBlocks) {
    start(testConfig(DeviceKind::Kesa));
    ASSERT_TRUE(resync());
    EXPECT_EQ(ReadValueKesa(kCom, 0x60, 2), 0x0103);
    ASSERT_TRUE(resync());
    EXPECT_EQ(ReadValueKesa(kCom, 0x63, 4), 87);
    EXPECT_EQ(SyncAndWrite(kCom, 2, 0x00440777), 1);
    std::uint16_t value = 0;
    EXPECT_EQ(SyncAndRead(kCom, 2, 0x00440000, &value), 1);
    EXPECT_EQ(value, 0x0777);
    // A block start without choices streams the signals: x, y, magnitude, angle.
    ASSERT_TRUE(resync());
    ASSERT_EQ(BeginAsyncKesa(kCom, 0, nullptr), 0);
    std::int16_t words[4] = {};
    ASSERT_EQ(ReadAsyncKesa(kCom, 4, words), 0);
    // The angle is a quarter of 4096, from the 0.25 in 10.25 periods, which puts the whole signal
    // on y.
    EXPECT_EQ(words[1], 300);
    EXPECT_EQ(words[3], 1024);
    EXPECT_EQ(EndAsync(kCom, 0), 5);  // the shortest stop run still ends the stream
    EXPECT_TRUE(resyncAfterStream());
}

TEST_F(SimulatedDevice, StandardCountersTellWhatArrived) {
    start();
    ASSERT_TRUE(resync());
    ReadStatus(kCom);
    std::int32_t p = 0;
    ReadPosition(kCom, &p);
    const Counters c = port_->counters();
    // ReadStatus sends one 0x51 frame, so the other three come from ReadPosition. Syncs beyond the
    // one from resync() are sent by the library within these calls.
    EXPECT_EQ(c.frames(0x51), 4u);
    EXPECT_GE(c.syncs, 3u);
    EXPECT_EQ(c.badFrames, 0u);
}

}  // namespace
}  // namespace korvalin::sim
