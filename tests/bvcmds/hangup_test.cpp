// A device that goes away in the middle of a call: the call fails at once instead of
// waiting out a long time-out or looping.
#include <chrono>
#include <functional>
#include <string>

#include "port_fixture.h"

namespace korvalin::testing_support {
namespace {

using Clock = std::chrono::steady_clock;

// Longer than kPromptly, so a call that waits out its time-out cannot pass for one that fails at
// once.
constexpr int kLongTimeoutMs = 5000;
// Leaves the call time to use up the bytes in `before` and block in a read.
constexpr auto kHangsUpAfter = 150ms;
// Far below the time-out, far above any scheduling noise.
constexpr auto kPromptly = 2s;

// `before` and `result` matter only when the device leaves during the call; the other test uses
// neither.
struct HangUpCase {
    std::string name;
    Bytes before;  // what the device sends before it goes away
    std::function<int()> call;
    int result;
};

void PrintTo(const HangUpCase& c, std::ostream* os) {
    *os << c.name;
}

class HangUpTest : public OpenPortParamTest<HangUpCase> {
  protected:
    // The base class opens the port with the short fixture time-out, so the long one has to be set
    // after it.
    void SetUp() override {
        OpenPortParamTest<HangUpCase>::SetUp();
        ASSERT_EQ(ConfigPort(kPort, kLongTimeoutMs, 38400), 0);
    }
};

TEST_P(HangUpTest, DuringTheCallEndsItAtOnce) {
    const HangUpCase& c = GetParam();
    device.queue(c.before);
    const auto start = Clock::now();
    int result = 0;
    {
        Later hangUp(kHangsUpAfter, [this] { device.hangUp(); });
        result = c.call();
    }
    EXPECT_EQ(result, c.result);
    EXPECT_LT(Clock::now() - start, kPromptly);
}

TEST_P(HangUpTest, BeforeTheCallFailsItAtOnce) {
    const HangUpCase& c = GetParam();
    device.hangUp();
    const auto start = Clock::now();
    const int result = c.call();
    EXPECT_LT(Clock::now() - start, kPromptly);
    // Whatever it reports, a gone device is never a success.
    EXPECT_NE(result, c.name == "DoSynchronize" ? 1 : 0);
}

// At namespace scope because the lambdas in the table capture nothing.
int16_t liveWord = 0;
unsigned bytesRead = 0;

// The queued bytes stop each call at a different point: MarkerHunt gets a lone 0xFF,
// BlockAfterMarker gets a pair and then one byte more.
INSTANTIATE_TEST_SUITE_P(
    Calls, HangUpTest,
    ::testing::Values(
        HangUpCase{"ReadStatus", {0x90, 0x51}, [] { return ReadStatus(kPort); }, -1},
        HangUpCase{"WriteGenReg", {}, [] { return WriteGenReg(kPort, 2); }, -1},
        HangUpCase{"SendSync", {}, [] { return SendSync(kPort); }, -2},
        HangUpCase{"MarkerHunt",
                   {0x12, 0xFF, 0x34},
                   [] { return ReadLissPoint(kPort, &liveWord, &liveWord, &liveWord, &liveWord); },
                   -1},
        HangUpCase{"BlockAfterMarker",
                   {0xFF, 0xFF, 0x01},
                   [] { return ReadAsyncNira(kPort, 2, &liveWord); },
                   -1},
        HangUpCase{"ReadRs232Data",
                   {0x01, 0x02, 0x03},
                   [] {
                       // Folds the byte count into the result: anything but three bytes gives
                       // -100, which no row expects. With the device gone beforehand nothing was
                       // queued, and -100 still counts as a failure there.
                       unsigned char buffer[10];
                       const int result = ReadRs232Data(kPort, 10, buffer, &bytesRead);
                       return bytesRead == 3 ? result : -100;
                   },
                   -1},
        HangUpCase{"DoSynchronize", {}, [] { return DoSynchronize(kPort); }, 0}),
    ByName());

// ReadStatus gives -2 here, but -1 when the device leaves while the reply is being read. Closing
// still succeeds.
TEST_F(OpenPortTest, WritesToAGoneDeviceFail) {
    device.hangUp();
    const unsigned char data[2] = {1, 2};
    EXPECT_EQ(WriteRs232Data(kPort, 2, data), -1);
    EXPECT_EQ(ReadStatus(kPort), -2);
    EXPECT_EQ(EndAsync(kPort, 10), -1);
    EXPECT_EQ(ClosePort(kPort), 0);
}

}  // namespace
}  // namespace korvalin::testing_support
