// The search over the COM ports against a few simulated ports; every other number is unmapped
// and fails at once.
#include "core/electronics/port_scan.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <memory>
#include <vector>

#include "bvcmds.h"
#include "device_access.h"
#include "simulated_electronics.h"

namespace korvalin {
namespace {

using testing_support::Electronics;
using testing_support::NotElectronics;

class PortScan : public testing_support::SimulatedElectronics {
  protected:
    PortScanResult Scan() {
        return ScanForElectronics(
            link_, store_, [this](int port) { polled_.push_back(port); }, display_, clock_);
    }
    static bool IsOpen(int port) {
        int timeout = 0, baud = 0;
        return GetPortConfig(port, &timeout, &baud) == 0;
    }

    AcquisitionStore store_;
    std::unique_ptr<ElectronicsLink> link_;
    std::vector<int> polled_;
};

TEST_F(PortScan, PassesOverSilenceAndOtherEquipmentToTheElectronics) {
    Add(NotElectronics(1, sim::DeviceKind::Silent));
    Add(NotElectronics(2, sim::DeviceKind::OtherEquipment));
    Add(Electronics(3, 0x0210, 0x0103, 9600));
    Start();

    const PortScanResult result = Scan();
    ASSERT_TRUE(result.found);
    EXPECT_EQ(result.foundText, "Orla-c electronics found on COM3");
    EXPECT_EQ(result.typeCode, 2);
    EXPECT_EQ(polled_, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(result.inaccessible.empty());
    ASSERT_EQ(result.tried.size(), 2u);  // the found port is not among them

    ASSERT_NE(link_, nullptr);
    EXPECT_EQ(link_->PortNumber(), 3);
    EXPECT_TRUE(link_->PortOpen());
    EXPECT_EQ(link_->BaudRate(), 9600);
    EXPECT_FALSE(IsOpen(1));
    EXPECT_FALSE(IsOpen(2));
    EXPECT_TRUE(IsOpen(3));
}

TEST_F(PortScan, FindingNothingLeavesTheLastLinkClosedAndEveryPortClosed) {
    Add(Electronics(1)).setFaults({.wrongChecksum = true});  // syncs, but no read gets through
    Add(Electronics(2, 0x0210, 0x0200));                     // firmware of another family
    Add(Electronics(4, 0x0410));                             // unknown model
    Start();
    link_ = std::make_unique<ElectronicsLink>(store_, 9);  // a previous search's link gives way

    const PortScanResult result = Scan();
    EXPECT_FALSE(result.found);
    EXPECT_TRUE(result.foundText.empty());
    ASSERT_EQ(polled_.size(), 255u);
    for (std::size_t i = 0; i < polled_.size(); ++i) {
        ASSERT_EQ(polled_[i], static_cast<int>(i) + 1);
    }
    EXPECT_TRUE(result.inaccessible.empty());  // unmapped ports are not worth a word

    ASSERT_NE(link_, nullptr);
    EXPECT_EQ(link_->PortNumber(), 255);
    EXPECT_FALSE(link_->PortOpen());
    for (int port : {1, 2, 4}) {
        EXPECT_FALSE(IsOpen(port)) << port;
    }
    EXPECT_TRUE(display_.shown.empty());
}

TEST_F(PortScan, ReportsAPortThatExistsButCannotBeOpened) {
    sim::Port& held = Add(Electronics(1));
    Add(Electronics(2, 0x0120));
    Start();
    const bvcmds::OpenedDevice other = bvcmds::openSerialDevice(held.path().string());
    ASSERT_EQ(other.access, bvcmds::PortAccess::Available);  // another program has COM1 now

    const PortScanResult result = Scan();
    ::close(other.fd);
    ASSERT_TRUE(result.found);
    EXPECT_EQ(result.foundText, "Vela-x electronics found on COM2");
    EXPECT_EQ(result.inaccessible, (std::vector<InaccessiblePort>{{1, bvcmds::PortAccess::Busy}}));
}

// Every port with a device behind its number is accounted for, in port order; the numbers that
// lead nowhere are not.
TEST_F(PortScan, TellsWhatHappenedOnEveryPortTried) {
    sim::Port& silent = Add(NotElectronics(1, sim::DeviceKind::Silent));
    sim::Port& other = Add(NotElectronics(3, sim::DeviceKind::OtherEquipment));
    sim::Port& firmware = Add(Electronics(4, 0x0210, 0x0200));
    sim::Port& held = Add(Electronics(6));
    Start();
    const std::string gone = "/nonexistent/korvalin/ttyUSB7";
    const std::string map = std::string(getenv("BVCMDS_PORTS")) + ";5=" + gone;
    setenv("BVCMDS_PORTS", map.c_str(), 1);
    const bvcmds::OpenedDevice holder = bvcmds::openSerialDevice(held.path().string());
    ASSERT_EQ(holder.access, bvcmds::PortAccess::Available);

    const PortScanResult result = Scan();
    bvcmds::closeSerialDevice(holder.fd);

    ASSERT_FALSE(result.found);
    using bvcmds::PortAccess;
    const std::vector<TriedPort> expected{
        {1, silent.path().string(), PortAccess::Available, {IdentifyStage::NoAnswer, 38400}},
        {3, other.path().string(), PortAccess::Available, {IdentifyStage::ForeignAnswer, 38400}},
        {4,
         firmware.path().string(),
         PortAccess::Available,
         {IdentifyStage::FirmwareRejected, 38400, 0x0200}},
        {5, gone, PortAccess::Missing, {}},
        {6, held.path().string(), PortAccess::Busy, {}},
    };
    EXPECT_EQ(result.tried, expected);
    // Only the port that exists is worth the hint about access.
    EXPECT_EQ(result.inaccessible, (std::vector<InaccessiblePort>{{6, PortAccess::Busy}}));
}

}  // namespace
}  // namespace korvalin
