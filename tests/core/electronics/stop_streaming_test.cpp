// The bytes that end streaming, checked on a pseudo-terminal where the test is the device.
#include <gtest/gtest.h>

#include "bvcmds.h"
#include "core/electronics/electronics_link.h"
#include "fake_clock.h"
#include "pty_device.h"

namespace korvalin {
namespace {

using testing_support::FakeClock;

constexpr int kStreamingCom = 5;

TEST(StopStreaming, SendsTwentyFiveStopBytesWaitsAndClearsTheInput) {
    korvalin::testing_support::PtyDevice device;
    device.mapAs(kStreamingCom);
    ASSERT_EQ(OpenPort(kStreamingCom), 0);
    ASSERT_EQ(ConfigPort(kStreamingCom, 100, 38400), 0);
    device.queue({0xFF, 0xFF, 0x01, 0x02});  // the tail of a stream still waiting to be read

    FakeClock clock;
    AcquisitionStore store;
    ElectronicsLink link(store, kStreamingCom, NoSettingsDisplay(), clock);
    const auto before = clock.Now();
    EXPECT_TRUE(link.StopStreaming());

    EXPECT_EQ(device.drain(), korvalin::testing_support::Bytes(25, 0xA5));
    EXPECT_EQ(MillisecondsBetween(before, clock.Now()), 20);
    unsigned got = 99;
    unsigned char byte = 0;
    EXPECT_EQ(ReadRs232Data(kStreamingCom, 1, &byte, &got), -1);  // nothing left to read
    EXPECT_EQ(got, 0u);
    ClosePort(kStreamingCom);
}

}  // namespace
}  // namespace korvalin
