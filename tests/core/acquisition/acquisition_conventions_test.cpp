/*
 * Checks the number and time rules that acquisition relies on: sign extension of position counts
 * and A/D words, the limit on failures in a row, and sample intervals in whole milliseconds. The
 * conversions are plain functions checked against tables, while the failure count and the time
 * base carry state from one call to the next. The timing tests read time from a FakeClock, moved
 * by the test or by the wait itself, so elapsed time can be compared exactly.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>

#include "core/acquisition/failure_count.h"
#include "core/acquisition/sample_timing.h"
#include "core/electronics/position_sign.h"
#include "core/electronics/signed_ad.h"
#include "fake_clock.h"

namespace korvalin {
namespace {

using testing_support::FakeClock;

using std::chrono::microseconds;
using std::chrono::milliseconds;

TEST(PositionSign, CountWidthFollowsTheTypeCode) {
    struct Case {
        std::uint32_t word;
        std::uint8_t typeCode;
        std::int32_t expected;
    };
    // Type 0 has a 27-bit count with its sign in bit 26: 0x04000000 becomes -67108864, while
    // 0x08000000 lies above the count and gives 0. Type 1 is one bit wider, so the same 0x08000000
    // is its sign bit and gives -134217728. For type 6, 0x04000000 is still an ordinary positive
    // value.
    const Case cases[] = {
        {0x0FFFFFFF, 0, -1},         {0x0FFFFFFF, 3, -1},        {0x08000000, 0, 0},
        {0x08000000, 1, -134217728}, {0x04000000, 0, -67108864}, {0x04000000, 6, 67108864},
        {0x00000005, 0, 5},          {0xF0000005, 2, 5},  // bits above the count are dropped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.word << " type " << int{c.typeCode});
        EXPECT_EQ(ExtendPositionSign(static_cast<std::int32_t>(c.word), c.typeCode), c.expected);
    }
}

TEST(SignedAdValue, TenBitTwosComplementBecomesSigned) {
    struct Case {
        std::int32_t word, expected;
    };
    // From 0x200 upwards 1024 is subtracted: 0x200 is 512 - 1024 = -512 and 0x3FF is 1023 - 1024 =
    // -1.
    const Case cases[] = {{0x000, 0}, {0x1FF, 511}, {0x200, -512}, {0x3FF, -1}, {0x0064, 100}};
    for (const Case& c : cases) {
        EXPECT_EQ(SignedAd(c.word), c.expected) << c.word;
    }
}

TEST(ConsecutiveFailureCount, FourthFailureInARowStops) {
    ConsecutiveFailures failures;
    EXPECT_FALSE(failures.Fail());
    EXPECT_FALSE(failures.Fail());
    EXPECT_FALSE(failures.Fail());
    // A success starts the count afresh. Without that, the first failure in the loop below would
    // already be the fourth.
    failures.Succeed();
    EXPECT_FALSE(failures.Exceeded());
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(failures.Fail());
    }
    EXPECT_TRUE(failures.Fail());
    EXPECT_TRUE(failures.Exceeded());
}

TEST(SampleTimeBaseTest, IntervalsAreWholeMillisecondsAndAddUpToTheTimePassed) {
    FakeClock clock;
    SampleTimeBase timeBase(clock);
    timeBase.Start();
    clock.Advance(milliseconds(7));
    EXPECT_EQ(timeBase.NextInterval(), 7 * 0.001f);
    // 0.6 ms steps: each interval is 0 or 1 ms, but nothing is lost over many samples.
    float total = 0.0f;
    // Ten steps of 0.6 ms make 6 ms. Cutting each step to whole milliseconds on its own would add
    // up to 0, and rounding each would give 10, so the fraction has to carry over to the next
    // interval.
    for (int i = 0; i < 10; ++i) {
        clock.Advance(microseconds(600));
        const float interval = timeBase.NextInterval();
        EXPECT_TRUE(interval == 0.0f || interval == 0.001f) << interval;
        total += interval;
    }
    EXPECT_NEAR(total, 0.006f, 1e-6f);
}

TEST(WaitSecondsTest, WaitsExactlyTheRecordedIntervalOnTheClock) {
    const float waits[] = {0.001f, 0.007f, 0.25f, 1.5f};
    for (float seconds : waits) {
        FakeClock clock;
        const auto start = clock.Now();
        WaitSeconds(clock, seconds);
        // The product is rounded because a float such as 0.007f times 1000 need not come out as
        // exactly 7, and truncation could then lose a millisecond.
        EXPECT_EQ(MillisecondsBetween(start, clock.Now()), std::lround(seconds * 1000.0f))
            << seconds;
    }
}

TEST(WaitSecondsTest, NothingToWaitForReturnsAtOnce) {
    // NaN compares false with everything, so a check for seconds <= 0 alone would not catch it.
    const float waits[] = {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN()};
    for (float seconds : waits) {
        FakeClock clock;
        const auto start = clock.Now();
        WaitSeconds(clock, seconds);
        EXPECT_EQ(clock.Now(), start);
        EXPECT_EQ(clock.SleepCount(), 0);
    }
}

TEST(WaitSecondsTest, AStopCutsAHugeWaitShort) {
    FakeClock clock;
    std::atomic<bool> stop{true};
    const auto start = clock.Now();
    // The stop is already set when the wait begins. 1e30 seconds is far more milliseconds than a
    // 64-bit count can hold, so the wait must cope with that size too; the 100 ms bound leaves
    // room for a short sleep.
    WaitSeconds(clock, 1e30f, &stop);
    EXPECT_LT(MillisecondsBetween(start, clock.Now()), 100);
}

}  // namespace
}  // namespace korvalin
