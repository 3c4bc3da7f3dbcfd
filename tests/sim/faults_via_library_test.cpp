// Each injected fault gives the library the result it is specified to give.
#include <gtest/gtest.h>

#include <array>
#include <chrono>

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

// The answers to the two exchanges below: a status reply (0x90, command, length twice, two
// data bytes, two checksum bytes) and a write's acknowledge.
constexpr unsigned kAnswerBytes = 8 + 1;

TEST_P(SpoiledAnswers, FailReadsAndWritesUntilTheFaultIsGone) {
    start();
    port_->setFaults(GetParam().faults);
    ClearRxBuffer(kCom);
    EXPECT_EQ(ReadStatus(kCom), -1);
    ClearRxBuffer(kCom);
    EXPECT_EQ(WriteInterpReg(kCom, 7), -1);
    port_->setFaults({});
    if (GetParam().faults.slowAnswers.count() > 0) {
        // The late answers, still on their way, would pass for answers to the next requests:
        // read off the line, however long a loaded machine takes to bring them.
        ASSERT_EQ(ConfigPort(kCom, 10000, 38400), 0);
        std::array<unsigned char, kAnswerBytes> late{};
        unsigned got = 0;
        EXPECT_EQ(ReadRs232Data(kCom, kAnswerBytes, late.data(), &got), 1);
        EXPECT_EQ(got, kAnswerBytes);
        EXPECT_EQ(late[0], 0x90);
        ASSERT_EQ(ConfigPort(kCom, kTimeoutMs, 38400), 0);
    }
    EXPECT_TRUE(resync());
    EXPECT_EQ(ReadStatus(kCom), 0x000C);
}

INSTANTIATE_TEST_SUITE_P(Faults, SpoiledAnswers,
                         ::testing::Values(FaultCase{"Dropped", {.dropProbability = 1.0}},
                                           FaultCase{"Corrupted", {.corruptProbability = 1.0}},
                                           FaultCase{"StrayBytes", {.strayBytes = 1}},
                                           // Late by ten time-outs: the status reply must
                                           // not come while the write waits for its answer,
                                           // however late a loaded machine lets the test ask.
                                           FaultCase{"SlowerThanTheTimeout",
                                                     {.slowAnswers = Milliseconds(1000)}}),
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
    // The sync keeps its own short time-out: it goes before the answers turn slow.
    ASSERT_TRUE(resync());
    // A time-out a loaded machine keeps, far beyond the lateness.
    ASSERT_EQ(ConfigPort(kCom, 1000, 38400), 0);
    port_->setFaults({.slowAnswers = Milliseconds(40)});
    const auto asked = Clock::now();
    EXPECT_EQ(ReadStatus(kCom), 0x000C);
    // The answer was late indeed, not served before the fault took hold.
    EXPECT_GE(Clock::now() - asked, Milliseconds(40));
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
