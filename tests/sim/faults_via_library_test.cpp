// Each injected fault gives the library the result it is specified to give.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <numeric>

#include "device_fixture.h"
#include "wait_until.h"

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
    const Faults& faults = GetParam().faults;
    const bool withheld = faults.dropProbability > 0.0 || faults.slowAnswers.count() > 0;
    if (withheld) {
        ASSERT_EQ(ConfigPort(kCom, kQuickTimeoutMs, 38400), 0);
    }
    const auto requestsHeard = [this] {
        const Counters counters = port_->counters();
        return std::accumulate(counters.framesByCommand.begin(), counters.framesByCommand.end(),
                               std::uint64_t{0});
    };
    const std::uint64_t before = requestsHeard();
    port_->setFaults(faults);
    ClearRxBuffer(kCom);
    EXPECT_EQ(ReadStatus(kCom), -1);
    ClearRxBuffer(kCom);
    EXPECT_EQ(WriteInterpReg(kCom, 7), -1);
    // The fault holds until the simulator has heard both requests, however late a loaded
    // machine lets it: an answer given after the fault is gone would be left on the line.
    ASSERT_TRUE(WaitUntil([&] { return requestsHeard() >= before + 2; }, std::chrono::seconds(10)));
    port_->setFaults({});
    if (faults.slowAnswers.count() > 0) {
        // The late answers, still on their way, would pass for answers to the next requests:
        // read off the line, however long a loaded machine takes to bring them.
        ASSERT_EQ(ConfigPort(kCom, 10 * kTimeoutMs, 38400), 0);
        std::array<unsigned char, kAnswerBytes> late{};
        unsigned got = 0;
        EXPECT_EQ(ReadRs232Data(kCom, kAnswerBytes, late.data(), &got), 1);
        EXPECT_EQ(got, kAnswerBytes);
        EXPECT_EQ(late[0], 0x90);
    }
    ASSERT_EQ(ConfigPort(kCom, kTimeoutMs, 38400), 0);
    EXPECT_TRUE(resync());
    EXPECT_EQ(ReadStatus(kCom), 0x000C);
}

INSTANTIATE_TEST_SUITE_P(Faults, SpoiledAnswers,
                         ::testing::Values(FaultCase{"Dropped", {.dropProbability = 1.0}},
                                           FaultCase{"Corrupted", {.corruptProbability = 1.0}},
                                           FaultCase{"StrayBytes", {.strayBytes = 1}},
                                           // Late by ten quick time-outs: the status reply
                                           // must not come while the write waits for its
                                           // answer, however late a loaded machine lets the
                                           // test ask.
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
    ASSERT_TRUE(resync());
    // Late by a twenty-fifth of the time-out.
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
        // Each reply short of a byte is waited out for a whole time-out: a few of them.
        port_->setFaults({.dropProbability = 0.01, .seed = 42});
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
