// The link's commands against simulated electronics: what reaches the device's registers, what
// the readouts show, and where a command stops when the line fails.
#include "core/electronics/electronics_link.h"
#include "identify_for_set_up.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bvcmds.h"
#include "core/electronics/sync_check.h"
#include "simulated_electronics.h"

namespace korvalin {
namespace {

using testing_support::Electronics;
using testing_support::NotElectronics;

// The link and the direct library calls share this port number, so a test can write through one
// and read back through the other.
constexpr int kLinkCom = 3;
// Command bytes by which SettledFrames picks out the frames to count.
constexpr std::uint8_t kWriteCommand = 0x50;
constexpr std::uint8_t kSoftwareResetCommand = 0x64;
// Tested in the word from ReadStatus once SendCenterIndex has gone out.
constexpr int kCentringStatusBit = 0x0800;

// Drives a link against one simulated device and checks the outcome from the other end, through
// library reads or the device's counters. Connect must run first, because device_ and link_ are
// null until then and Preset uses link_.
class LinkCommands : public testing_support::SimulatedElectronics {
  protected:
    // Identifies the electronics on kLinkCom, so that the port is open and the type known; the
    // readouts start empty.
    void Connect(const sim::PortConfig& config = Electronics(kLinkCom)) {
        device_ = &Add(config);
        Start();
        link_ = std::make_unique<ElectronicsLink>(store_, kLinkCom, display_, clock_);
        std::string text;
        std::uint8_t type = 0;
        ASSERT_TRUE(testing_support::IdentifyForSetUp(*link_, text, type));
        // Identification leaves readouts behind; dropping them lets a test compare the whole list
        // with what its own command showed.
        display_.shown.clear();
    }

    // Register values as the electronics hold them, read straight through the library.
    static int DeviceStateFreq() {
        // Each direct register access follows a sync check of its own, here and in the tests.
        EXPECT_TRUE(SyncCheck(kLinkCom));
        return ReadStateFreqReg(kLinkCom);
    }
    static int DeviceInterpDepth() {
        EXPECT_TRUE(SyncCheck(kLinkCom));
        return ReadInterpDepth(kLinkCom);
    }
    // Sets the frequency/state register behind the link's back and lets the link read it.
    void Preset(int stateFreq) {
        // Writing past the link leaves its fields stale, so ReadSettings has to follow: only then
        // do StateFreq and AdaptiveEnabled match the device, and WriteStateFreq depends on that.
        ASSERT_TRUE(SyncCheck(kLinkCom));
        ASSERT_EQ(WriteStateFreqReg(kLinkCom, stateFreq), ResultOk);
        ASSERT_TRUE(link_->ReadSettings());
        display_.shown.clear();
    }
    long long ClockMs(Clock::TimePoint since) const {
        return MillisecondsBetween(since, clock_.Now());
    }

    sim::Port* device_ = nullptr;
    AcquisitionStore store_;
    std::unique_ptr<ElectronicsLink> link_;
};

TEST_F(LinkCommands, ReadSettingsStoresDerivesAndShows) {
    // Version word 0x0110 has family 1 and variant 0x10, which gives type 1.
    Connect(Electronics(kLinkCom, 0x0110));  // type 1
    ASSERT_TRUE(SyncCheck(kLinkCom));
    ASSERT_EQ(WriteInterpReg(kLinkCom, 0x00FF), ResultOk);
    ASSERT_TRUE(SyncCheck(kLinkCom));
    // In 0x0011 the bit 0x10 is the adaptive switch and the low digit 1 is the frequency code,
    // shown as 3.6 MHz. The interpolation readout is the register plus one: 0x00FF is 255, shown
    // as 256.
    ASSERT_EQ(WriteStateFreqReg(kLinkCom, 0x0011), ResultOk);

    ASSERT_TRUE(link_->ReadSettings());
    EXPECT_EQ(link_->InterpDepth(), 0x00FF);
    EXPECT_EQ(link_->StateFreq(), 0x0011);
    EXPECT_TRUE(link_->AdaptiveEnabled());
    EXPECT_EQ(display_.shown,
              (std::vector<std::string>{"interpolation:256", "frequency: 3.6 MHz"}));
}

// The interpolation register is read first, so its failure code lands in InterpDepth and ends the
// call. The state register keeps the preset 0x12, whose bit 0x10 still means adaptive on, and no
// readout is shown.
TEST_F(LinkCommands, FailedReadSettingsStoresTheFailureAndLeavesTheRest) {
    Connect();
    Preset(0x12);
    device_->setFaults({.wrongChecksum = true});  // syncs still answer, reads fail

    EXPECT_FALSE(link_->ReadSettings());
    EXPECT_EQ(link_->InterpDepth(), ResultNoValidReply);
    EXPECT_EQ(link_->StateFreq(), 0x12);  // never read
    EXPECT_TRUE(link_->AdaptiveEnabled());
    EXPECT_TRUE(display_.shown.empty());
}

TEST_F(LinkCommands, WriteStateFreqCarriesTheAdaptiveSwitch) {
    Connect();
    struct Case {
        int presetStateFreq;  // read back before the write: decides adaptiveEnabled
        int code;
        int written;
    };
    // The written value is the new code plus 0x10 if the last read had that bit. Preset 0x13 with
    // code 5 gives 0x15: the old code 3 goes, the switch stays. Preset 0x00 with code 2 gives
    // plain 0x02.
    for (const Case& c : {Case{0x10, 2, 0x12}, Case{0x00, 2, 0x02}, Case{0x13, 5, 0x15}}) {
        Preset(c.presetStateFreq);
        EXPECT_TRUE(link_->WriteStateFreq(c.code));
        EXPECT_EQ(DeviceStateFreq(), c.written) << "preset " << c.presetStateFreq;
    }
}

// Only bit 0x10 may change: 0x15 becomes 0x05 when switched off and 0x15 again when switched on,
// with code 5 kept both times.
TEST_F(LinkCommands, WriteAdaptiveCorrectionKeepsTheFrequencyCode) {
    Connect();
    Preset(0x15);
    EXPECT_TRUE(link_->WriteAdaptiveCorrection(false));
    EXPECT_EQ(DeviceStateFreq(), 0x05);
    EXPECT_FALSE(link_->AdaptiveEnabled());

    Preset(0x05);
    EXPECT_TRUE(link_->WriteAdaptiveCorrection(true));
    EXPECT_EQ(DeviceStateFreq(), 0x15);
    EXPECT_TRUE(link_->AdaptiveEnabled());
}

// AdaptiveEnabled follows the request, not the acknowledge, so after a failed write it is false
// although the call reported failure.
TEST_F(LinkCommands, WriteAdaptiveCorrectionSwitchesEvenWhenTheWriteFails) {
    Connect();
    Preset(0x15);
    device_->setFaults({.strayBytes = 1});  // syncs answer, acknowledges come wrong

    EXPECT_FALSE(link_->WriteAdaptiveCorrection(false));
    EXPECT_FALSE(link_->AdaptiveEnabled());
}

TEST_F(LinkCommands, RegisterWritesReachTheElectronics) {
    Connect();
    EXPECT_TRUE(link_->WriteInterpolation(99));
    EXPECT_EQ(DeviceInterpDepth(), 99);

    // The word sent is 0xF03F, yet the depth reads back as 0x3F, without the top digit.
    EXPECT_TRUE(link_->WriteRawRegister(0xF000 | 0x3F));
    EXPECT_EQ(DeviceInterpDepth(), 0x3F);

    EXPECT_TRUE(link_->WriteStateFreqRaw(0x1A3));  // only the low byte travels
    EXPECT_EQ(DeviceStateFreq(), 0xA3);

    ASSERT_TRUE(link_->ReadSettings());
    // The interpolation readout comes first in the list; the register still holds 0x3F, which is
    // 63, hence 64.
    EXPECT_EQ(display_.shown.front(), "interpolation:64");
}

TEST_F(LinkCommands, WritesFailWhenTheElectronicsDoNotAnswer) {
    Connect();
    // With every reply dropped, the link has to report failure from the missing answer alone.
    device_->setFaults({.dropProbability = 1.0});
    EXPECT_FALSE(link_->WriteInterpolation(5));
    EXPECT_FALSE(link_->WriteRawRegister(0xF005));
    EXPECT_FALSE(link_->SendCenterIndex());
}

TEST_F(LinkCommands, CenterIndexStartsTheCentring) {
    Connect();
    EXPECT_TRUE(link_->SendCenterIndex());
    ASSERT_TRUE(SyncCheck(kLinkCom));
    const int status = ReadStatus(kLinkCom);
    // A negative status means the read failed. It must be ruled out first, since a negative number
    // such as -1 has the centring bit set too and would pass the next check.
    ASSERT_GE(status, 0);
    EXPECT_NE(status & kCentringStatusBit, 0);
}

TEST_F(LinkCommands, ZeroCounterZeroesTheHardwarePosition) {
    Connect();
    std::int32_t position = 0;
    ASSERT_TRUE(SyncCheck(kLinkCom));
    ASSERT_EQ(ReadPosition(kLinkCom, &position), ResultOk);
    ASSERT_NE(position, 0);  // the head stands at 10.25 periods

    // Clears the count so that only frames sent by SendZeroCounter are included; zeroing takes two
    // write commands.
    device_->resetCounters();
    EXPECT_TRUE(link_->SendZeroCounter());
    EXPECT_EQ(SettledFrames(*device_, kWriteCommand, 2), 2u);
    ASSERT_TRUE(SyncCheck(kLinkCom));
    ASSERT_EQ(ReadPosition(kLinkCom, &position), ResultOk);
    EXPECT_EQ(position, 0);
}

// A stray byte spoils the first acknowledge, so the second of the two writes must never go out:
// one frame, not two.
TEST_F(LinkCommands, ZeroCounterStopsAtTheFirstFailedWrite) {
    Connect();
    device_->setFaults({.strayBytes = 1});
    device_->resetCounters();

    EXPECT_FALSE(link_->SendZeroCounter());
    EXPECT_EQ(SettledFrames(*device_, kWriteCommand, 1), 1u);
}

TEST_F(LinkCommands, SoftwareResetWaitsForTheElectronicsOnTheClock) {
    Connect();
    device_->resetCounters();
    // Taken after Connect, so the 800 ms cover the reset alone.
    const auto before = clock_.Now();

    link_->SendSoftwareReset();
    EXPECT_EQ(SettledFrames(*device_, kSoftwareResetCommand, 1), 1u);
    EXPECT_EQ(ClockMs(before), 800);
}

// The reset is sent only after a successful sync. Without one, neither the command nor the 800 ms
// wait may happen, so both the frame count and the elapsed time stay 0.
TEST_F(LinkCommands, SoftwareResetDoesNothingWithoutSync) {
    Connect();
    device_->setFaults({.dropProbability = 1.0});  // hears everything, answers nothing
    device_->resetCounters();
    const auto before = clock_.Now();

    link_->SendSoftwareReset();
    EXPECT_EQ(SettledFrames(*device_, kSoftwareResetCommand, 0), 0u);
    EXPECT_EQ(ClockMs(before), 0);
}

TEST_F(LinkCommands, ReadInfoDeliversTheFourValues) {
    sim::PortConfig config = Electronics(kLinkCom, 0x0225, 0x0104);
    config.identity.powerOnCycles = 87;
    Connect(config);

    std::int32_t msp = 0, version = 0, hours = 0, cycles = 0;
    ASSERT_TRUE(link_->ReadInfo(msp, version, hours, cycles));
    EXPECT_EQ(msp, 0x0104);
    EXPECT_EQ(version, 0x0225);
    // A lower bound only, so the hours may have grown past the configured value.
    EXPECT_GE(hours, static_cast<std::int32_t>(config.identity.powerOnHours));
    EXPECT_EQ(cycles, 87);
}

TEST_F(LinkCommands, ReadInfoStopsAtTheFirstFailedRead) {
    Connect();
    device_->setFaults({.wrongChecksum = true});
    // The 7s mark outputs that were not touched: the first read puts its failure code into msp,
    // and the other three must come back as they were.
    std::int32_t msp = 7, version = 7, hours = 7, cycles = 7;

    EXPECT_FALSE(link_->ReadInfo(msp, version, hours, cycles));
    EXPECT_EQ(msp, ResultNoValidReply);
    EXPECT_EQ(version, 7);
    EXPECT_EQ(hours, 7);
    EXPECT_EQ(cycles, 7);
}

TEST_F(LinkCommands, DisconnectClosesThePort) {
    Connect();
    ASSERT_TRUE(link_->PortOpen());
    link_->Disconnect();
    EXPECT_FALSE(link_->PortOpen());
    int timeout = 0, baud = 0;
    // A result other than 0 shows that the library no longer has the port open, not just that the
    // link's flag changed.
    EXPECT_NE(GetPortConfig(kLinkCom, &timeout, &baud), 0);
    EXPECT_FALSE(link_->SyncCheck());
}

// Ending a link's life is not a disconnect: the library still answers for the port afterwards, so
// closing it takes an explicit Disconnect.
TEST_F(LinkCommands, DeletingALinkLeavesItsPortOpen) {
    Connect();
    link_.reset();
    int timeout = 0, baud = 0;
    EXPECT_EQ(GetPortConfig(kLinkCom, &timeout, &baud), 0);
}

// No link here: these tests open and configure the port themselves and call the free SyncCheck.
class SyncCheckOnSimulator : public testing_support::SimulatedElectronics {};

TEST_F(SyncCheckOnSimulator, RestoresThePortsTimeOut) {
    Add(Electronics(kLinkCom));
    Start();
    ASSERT_EQ(OpenPort(kLinkCom), 0);
    // SyncCheck must leave this time-out and baud rate as it found them.
    ASSERT_EQ(ConfigPort(kLinkCom, 180, 38400), 0);

    EXPECT_TRUE(SyncCheck(kLinkCom));
    int timeout = 0, baud = 0;
    ASSERT_EQ(GetPortConfig(kLinkCom, &timeout, &baud), 0);
    EXPECT_EQ(timeout, 180);
    EXPECT_EQ(baud, 38400);
}

TEST_F(SyncCheckOnSimulator, MakesExactlyTheAttemptsItIsGivenThenRestores) {
    sim::Port& silent = Add(NotElectronics(kLinkCom, sim::DeviceKind::Silent));
    Start();
    ASSERT_EQ(OpenPort(kLinkCom), 0);
    ASSERT_EQ(ConfigPort(kLinkCom, 180, 38400), 0);

    for (int attempts : {kSyncAttempts, kPositionSyncAttempts}) {
        // Reset in each round, otherwise the second count would include the bytes of the first.
        silent.resetCounters();
        EXPECT_FALSE(SyncCheck(kLinkCom, attempts));
        // Every attempt is one sync byte on the line, and nothing else goes there.
        EXPECT_EQ(SettledBytesHeard(silent, static_cast<std::uint64_t>(attempts)),
                  static_cast<std::uint64_t>(attempts));
    }
    int timeout = 0, baud = 0;
    ASSERT_EQ(GetPortConfig(kLinkCom, &timeout, &baud), 0);
    EXPECT_EQ(timeout, 180);
}

// No device is added and OpenPort is not called, so the check has to return false by itself.
TEST_F(SyncCheckOnSimulator, FailsAtOnceOnAPortThatIsNotOpen) {
    Start();
    EXPECT_FALSE(SyncCheck(kLinkCom));
}

}  // namespace
}  // namespace korvalin
