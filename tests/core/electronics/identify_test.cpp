// Identification on one port: the baud rates in their order, the firmware and model checks,
// the found text, and the settings read that completes it.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bvcmds.h"
#include "core/electronics/electronics_link.h"
#include "core/electronics/electronics_type.h"
#include "fake_clock.h"
#include "pty_device.h"
#include "simulated_electronics.h"

namespace korvalin {
namespace {

using testing_support::FakeClock;

using testing_support::Electronics;

constexpr int kIdentifyCom = 3;

class IdentifyOnSimulator : public testing_support::SimulatedElectronics {
  protected:
    bool Identify() {
        link_ = std::make_unique<ElectronicsLink>(store_, kIdentifyCom, display_, clock_);
        return link_->Identify(text_, type_);
    }
    static int PortBaud() {
        int timeout = 0, baud = 0;
        EXPECT_EQ(GetPortConfig(kIdentifyCom, &timeout, &baud), 0);
        return baud;
    }

    AcquisitionStore store_;
    std::unique_ptr<ElectronicsLink> link_;
    std::string text_;
    std::uint8_t type_ = 99;
};

// "Version0210Firmware0103"
template <typename Case>
std::string IdentityName(const ::testing::TestParamInfo<Case>& test) {
    char name[32];
    std::snprintf(name, sizeof name, "Version%04XFirmware%04X", unsigned{test.param.versionWord},
                  unsigned{test.param.firmware});
    return name;
}

struct ModelCase {
    std::uint16_t versionWord;
    std::uint16_t firmware;
    std::uint8_t code;
    const char* foundText;
};

class IdentifiesModel : public IdentifyOnSimulator,
                        public ::testing::WithParamInterface<ModelCase> {};

TEST_P(IdentifiesModel, FromTheVersionWord) {
    const ModelCase& c = GetParam();
    Add(Electronics(kIdentifyCom, c.versionWord, c.firmware));
    Start();

    ASSERT_TRUE(Identify());
    EXPECT_EQ(type_, c.code);
    EXPECT_EQ(link_->TypeCode(), c.code);
    EXPECT_EQ(text_, c.foundText);
    EXPECT_EQ(link_->BaudRate(), 38400);
    EXPECT_TRUE(link_->PortOpen());
    // The settings were read and shown for the new model: its finest interpolation after
    // power-on, and a frequency readout.
    ASSERT_EQ(display_.shown.size(), 2u);
    EXPECT_EQ(display_.shown[0], "interpolation:" + std::to_string(MaxInterpolation(c.code)));
}

INSTANTIATE_TEST_SUITE_P(
    VersionWords, IdentifiesModel,
    ::testing::Values(ModelCase{0x0000, 0x0103, 0, "Pelion electronics found on COM3"},
                      ModelCase{0x0110, 0x0103, 1, "Vela-c electronics found on COM3"},
                      ModelCase{0x01F5, 0x0103, 1, "Vela-c electronics found on COM3"},
                      ModelCase{0x0120, 0x0103, 4, "Vela-x electronics found on COM3"},
                      ModelCase{0x0210, 0x0103, 2, "Orla-c electronics found on COM3"},
                      ModelCase{0x1210, 0x0103, 2, "Orla-c electronics found on COM3"},
                      ModelCase{0x0225, 0x0103, 5, "Orla-x electronics found on COM3"},
                      ModelCase{0x0305, 0x0103, 3, "OssaN (Orla-cn) electronics found on COM3"},
                      ModelCase{0x03A0, 0x0103, 6, "OssaN (Orla-xn) electronics found on COM3"},
                      ModelCase{0x0210, 0x0105, 2, "Orla-c electronics found on COM3"},
                      ModelCase{0x0210, 0x0000, 2, "Orla-c electronics found on COM3"}),
    IdentityName<ModelCase>);

struct RejectedCase {
    std::uint16_t versionWord;
    std::uint16_t firmware;
    IdentifyOutcome outcome;  // how far it got, at the faster rate: the slower went unanswered
};

class RejectsDevice : public IdentifyOnSimulator,
                      public ::testing::WithParamInterface<RejectedCase> {};

TEST_P(RejectsDevice, AfterTryingBothRatesAndLeavesThePortOpenAt9600) {
    sim::Port& device = Add(Electronics(kIdentifyCom, GetParam().versionWord, GetParam().firmware));
    Start();

    EXPECT_FALSE(Identify());
    EXPECT_TRUE(link_->PortOpen());  // the caller closes it
    EXPECT_EQ(PortBaud(), 9600);
    EXPECT_GT(device.counters().wrongBaud, 0u);  // the slower rate was tried as well
    EXPECT_TRUE(display_.shown.empty());
    EXPECT_EQ(link_->LastIdentifyOutcome(), GetParam().outcome);
}

INSTANTIATE_TEST_SUITE_P(
    Identities, RejectsDevice,
    ::testing::Values(RejectedCase{0x0410, 0x0103, {IdentifyStage::UnknownModel, 38400, 0x0410}},
                      RejectedCase{0x0F25, 0x0103, {IdentifyStage::UnknownModel, 38400, 0x0F25}},
                      RejectedCase{
                          0x0210, 0x0200, {IdentifyStage::FirmwareRejected, 38400, 0x0200}}),
    IdentityName<RejectedCase>);

// Why nothing was identified, as the search tells it: the furthest step either rate reached.
struct FailureCase {
    const char* name;
    sim::PortConfig device;
    sim::Faults faults;
    IdentifyOutcome outcome;
};

class TellsWhyNot : public IdentifyOnSimulator,
                    public ::testing::WithParamInterface<FailureCase> {};

TEST_P(TellsWhyNot, WithTheFurthestStepReached) {
    Add(GetParam().device).setFaults(GetParam().faults);
    Start();
    EXPECT_FALSE(Identify());
    EXPECT_EQ(link_->LastIdentifyOutcome(), GetParam().outcome);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, TellsWhyNot,
    ::testing::Values(
        FailureCase{"Silent",
                    testing_support::NotElectronics(kIdentifyCom, sim::DeviceKind::Silent),
                    {},
                    {IdentifyStage::NoAnswer, 38400}},  // a tie: the first rate stands
        // It answers at every rate, so the first one tells.
        FailureCase{"OtherEquipment",
                    testing_support::NotElectronics(kIdentifyCom, sim::DeviceKind::OtherEquipment),
                    {},
                    {IdentifyStage::ForeignAnswer, 38400}},
        FailureCase{"SyncButNoReads",
                    Electronics(kIdentifyCom, 0x0210, 0x0103, 9600),
                    {.wrongChecksum = true},
                    {IdentifyStage::RequestsUnanswered, 9600}}),
    [](const ::testing::TestParamInfo<FailureCase>& row) { return row.param.name; });

TEST_F(IdentifyOnSimulator, TriesTheFasterRateFirst) {
    sim::Port& device = Add(Electronics(kIdentifyCom, 0x0210, 0x0103, 38400));
    Start();
    ASSERT_TRUE(Identify());
    EXPECT_EQ(link_->BaudRate(), 38400);
    EXPECT_EQ(device.counters().wrongBaud, 0u);  // 9600 was never needed
}

TEST_F(IdentifyOnSimulator, FindsElectronicsThatOnlyTalkAt9600) {
    sim::Port& device = Add(Electronics(kIdentifyCom, 0x0210, 0x0103, 9600));
    Start();
    ASSERT_TRUE(Identify());
    EXPECT_EQ(link_->BaudRate(), 9600);
    EXPECT_EQ(PortBaud(), 9600);
    EXPECT_EQ(text_, "Orla-c electronics found on COM3");
    EXPECT_GT(device.counters().wrongBaud, 0u);  // 38400 came first and went unanswered
}

TEST_F(IdentifyOnSimulator, ElectronicsThatAnswerTheSyncButNoReadsAreNotFound) {
    sim::Port& device = Add(Electronics(kIdentifyCom));
    device.setFaults({.wrongChecksum = true});
    Start();
    EXPECT_FALSE(Identify());
    EXPECT_TRUE(display_.shown.empty());
}

TEST_F(IdentifyOnSimulator, APortThatIsNotThereFailsAtOnceAndStaysClosed) {
    Start();
    EXPECT_FALSE(Identify());
    EXPECT_FALSE(link_->PortOpen());
    EXPECT_EQ(link_->LastIdentifyOutcome(), IdentifyOutcome{});
}

TEST_F(IdentifyOnSimulator, IdentifiesAgainOnAPortItAlreadyHolds) {
    Add(Electronics(kIdentifyCom, 0x0225));
    Start();
    ASSERT_TRUE(Identify());
    display_.shown.clear();
    std::string again;
    std::uint8_t type = 0;
    ASSERT_TRUE(link_->Identify(again, type));
    EXPECT_EQ(again, "Orla-x electronics found on COM3");
    EXPECT_EQ(type, 5);
}

// A model that is recognised but whose settings cannot be read is not searched for at the other
// rate: played byte by byte on a pseudo-terminal.
TEST(IdentifyScripted, FailedSettingsReadEndsTheIdentificationAtOnce) {
    using korvalin::testing_support::Bytes;
    using korvalin::testing_support::reply;
    using korvalin::testing_support::syncStep;
    constexpr int kScriptedCom = 6;
    korvalin::testing_support::PtyDevice device;
    device.mapAs(kScriptedCom);
    constexpr std::size_t kReadRequest = 10;

    korvalin::testing_support::ScriptedDevice script(
        device, {
                    {Bytes(25, 0xA5), {}},                       // end of streaming
                    syncStep(),                                  //
                    {Bytes(kReadRequest), reply({0x03, 0x01})},  // firmware 0x0103
                    syncStep(),                                  //
                    {Bytes(kReadRequest), reply({0x10, 0x02})},  // version 0x0210
                    syncStep(),                                  //
                    {Bytes(kReadRequest), {}},  // interpolation read goes unanswered
                });
    FakeClock clock;
    AcquisitionStore store;
    ElectronicsLink link(store, kScriptedCom, NoSettingsDisplay(), clock);
    std::string text;
    std::uint8_t type = 0;
    EXPECT_FALSE(link.Identify(text, type));

    const auto received = script.join();
    ASSERT_EQ(received.size(), 7u);
    EXPECT_EQ(received[6][1], 0x51);  // a register read ...
    EXPECT_EQ(received[6][5], 0x50);  // ... of the interpolation register
    EXPECT_TRUE(device.drain(std::chrono::milliseconds(300)).empty());  // no second rate
    EXPECT_EQ(link.LastIdentifyOutcome(),
              (IdentifyOutcome{IdentifyStage::SettingsUnreadable, 38400, 0, 2}));
    ClosePort(kScriptedCom);
}

}  // namespace
}  // namespace korvalin
