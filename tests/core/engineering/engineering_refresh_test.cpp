// One refresh of the engineering display against simulated electronics: the twenty values in
// table order, each from its own source, and where a refresh stops when the line fails.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bvcmds.h"
#include "core/electronics/electronics_link.h"
#include "core/electronics/sync_check.h"
#include "core/engineering/engineering_registers.h"
#include "identify_for_set_up.h"
#include "simulated_electronics.h"

namespace korvalin {
namespace {

using testing_support::Electronics;

constexpr int kRefreshCom = 5;

class EngineeringRefreshTest : public testing_support::SimulatedElectronics {
  protected:
    // Identification comes before any refresh, so that the link holds the model and settings that
    // the test compares with. A failed ASSERT here leaves Connect() but not the test that called
    // it.
    void Connect() {
        device_ = &Add(Electronics(kRefreshCom));
        Start();
        link_ = std::make_unique<ElectronicsLink>(store_, kRefreshCom, display_, clock_);
        std::string text;
        std::uint8_t type = 0;
        ASSERT_TRUE(testing_support::IdentifyForSetUp(*link_, text, type));
    }
    // Reads a register on its own, apart from the refresh, as the expected value. SyncAndRead
    // returns 1 on success; a failure is recorded and the test goes on.
    static std::int32_t Register(std::uint16_t address) {
        std::uint16_t value = 0;
        EXPECT_EQ(SyncAndRead(kRefreshCom, 0, address, &value), 1);
        return value;
    }

    sim::Port* device_ = nullptr;
    AcquisitionStore store_;
    std::unique_ptr<ElectronicsLink> link_;
};

TEST_F(EngineeringRefreshTest, ReadsTheTwentyValuesInTableOrder) {
    Connect();
    const EngineeringRefresh refresh = ReadEngineeringRefresh(kRefreshCom);
    ASSERT_TRUE(refresh.Complete());
    const EngineeringValues& v = refresh.values;
    EXPECT_EQ(v[1], 0x0210);  // the version word
    EXPECT_EQ(v[2], Register(0x0200));
    EXPECT_EQ(v[3], Register(0x0300));
    // With equal values the two checks above would also pass if the refresh had swapped the
    // registers.
    EXPECT_NE(v[2], v[3]);  // the head stands where sine and cosine differ
    // These two are compared with what the link reports after identification, not with another
    // register read.
    EXPECT_EQ(v[6], link_->StateFreq());
    EXPECT_EQ(v[7], link_->InterpDepth());
    EXPECT_EQ(v[10], Register(0x5400));
    EXPECT_EQ(v[11], Register(0x5300));
    // The direct reads below are each preceded by a sync of their own; Register() gets its sync
    // inside SyncAndRead.
    ASSERT_TRUE(SyncCheck(kRefreshCom));
    EXPECT_EQ(v[14], ReadMSPVersion(kRefreshCom));
    std::int32_t position = 0;
    ASSERT_TRUE(SyncCheck(kRefreshCom));
    ASSERT_EQ(ReadPosition(kRefreshCom, &position), 0);
    // The two readings are taken at different moments, so they agree because the head stands
    // still.
    EXPECT_EQ(v[17], position);
    EXPECT_EQ(v[18], Register(0x4900));
    EXPECT_EQ(v[19], Register(0x4C00));
}

TEST_F(EngineeringRefreshTest, ASilentLineStopsTheRefreshAtItsFirstItem) {
    Connect();
    // Silenced after Connect(), since identification needs the device to answer.
    device_->silenceFor(std::chrono::seconds(5));
    const EngineeringRefresh refresh = ReadEngineeringRefresh(kRefreshCom);
    ASSERT_FALSE(refresh.Complete());
    // Items count from 0. The index is read after Complete() is known to be false, as a complete
    // refresh has no failed item to dereference.
    EXPECT_EQ(*refresh.failedItem, 0u);
    device_->silenceFor(std::chrono::milliseconds(0));
}

}  // namespace
}  // namespace korvalin
