// Each injected fault gives the library the result it is specified to give.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "device_fixture.h"

namespace korvalin::sim {
namespace {

using namespace korvalin::testing_support;

using Clock = std::chrono::steady_clock;

struct FaultCase {
    const char* what;
    Faults faults;
};

class SpoiledAnswers : public SimulatedDevice, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(SpoiledAnswers, FailReadsAndWritesUntilTheFaultIsGone) {
    start();
    port_->setFaults(GetParam().faults);
    ClearRxBuffer(kCom);
    EXPECT_EQ(ReadStatus(kCom), -1);
    ClearRxBuffer(kCom);
    EXPECT_EQ(WriteInterpReg(kCom, 7), -1);
    port_->setFaults({});
    // Late answers still on their way would pass for answers to the next requests. The
    // lateness is the fault under test, kept by the simulator on the real clock: waiting it out
    // is the only way to see it over (zero for the other faults).
    std::this_thread::sleep_for(GetParam().faults.slowAnswers);
    EXPECT_TRUE(resync());
    EXPECT_EQ(ReadStatus(kCom), 0x000C);
}

INSTANTIATE_TEST_SUITE_P(Faults, SpoiledAnswers,
                         ::testing::Values(FaultCase{"Dropped", {.dropProbability = 1.0}},
                                           FaultCase{"Corrupted", {.corruptProbability = 1.0}},
                                           FaultCase{"StrayBytes", {.strayBytes = 1}},
                                           FaultCase{"SlowerThanTheTimeout",
                                                     {.slowAnswers = Milliseconds(250)}}),
                         [](const auto& p) { return std::string(p.param.what); });

TEST_F(SimulatedDevice, WrongChecksumFailsRepliesButNotAcknowledges) {
    start();
    port_->setFaults({.wrongChecksum = true});
    ASSERT_TRUE(resync());
    EXPECT_EQ(ReadStatus(kCom), -1);
    ASSERT_TRUE(resync());
    EXPECT_EQ(WriteInterpReg(kCom, 7), 0);
}

TEST_F(SimulatedDevice, SlowAnswersWithinTheTimeoutStillArrive) {
    start();
    port_->setFaults({.slowAnswers = Milliseconds(40)});
    ASSERT_TRUE(resync());
    EXPECT_EQ(ReadStatus(kCom), 0x000C);
}

TEST_F(SimulatedDevice, SeededDropsRepeat) {
    start();
    std::vector<int> first;
    std::vector<int> second;
    for (auto* results : {&first, &second}) {
        port_->setFaults({.dropProbability = 0.05, .seed = 42});
        for (int i = 0; i < 20; ++i) {
            ClearRxBuffer(kCom);
            results->push_back(ReadVersion(kCom));
        }
    }
    EXPECT_EQ(first, second);
    EXPECT_NE(std::count(first.begin(), first.end(), -1), 0);
    EXPECT_NE(std::count(first.begin(), first.end(), 0x0210), 0);
}

TEST_F(SimulatedDevice, SilenceFailsSynchronisationUntilItEnds) {
    start();
    port_->silenceFor(Milliseconds(5000));
    EXPECT_EQ(DoSynchronize(kCom), 0);
    port_->silenceFor(Milliseconds(0));
    EXPECT_EQ(DoSynchronize(kCom), 1);
}

TEST_F(SimulatedDevice, HangUpFailsQuicklyAndComeBackReconnects) {
    start();
    ASSERT_TRUE(resync());
    port_->hangUp();
    EXPECT_TRUE(port_->hungUp());
    const auto began = Clock::now();
    EXPECT_LT(ReadStatus(kCom), 0);
    EXPECT_LT(Clock::now() - began, std::chrono::seconds(2));
    ClosePort(kCom);
    EXPECT_EQ(OpenPort(kCom), -1);  // the link leads nowhere while the cable is out

    port_->comeBack();
    ASSERT_EQ(OpenPort(kCom), 0);
    ASSERT_EQ(ConfigPort(kCom, kTimeoutMs, 38400), 0);
    EXPECT_TRUE(resync());
    EXPECT_EQ(ReadStatus(kCom), 0x000C);
}

TEST_F(SimulatedDevice, ReopeningThePortFindsTheSameDevice) {
    start();
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(ClosePort(kCom), 0);
        ASSERT_EQ(OpenPort(kCom), 0);
        ASSERT_EQ(ConfigPort(kCom, kTimeoutMs, 38400), 0);
        EXPECT_TRUE(resync());
    }
}

}  // namespace
}  // namespace korvalin::sim
