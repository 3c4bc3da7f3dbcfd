/*
 * Checks the real clock against real time and the fake clock against exact arithmetic. A real
 * sleep may overrun, so its test sets bounds, while the fake clock moves by the very amount slept
 * or advanced and is compared to the millisecond. The last test shares one fake clock between
 * threads, where overlapping sleeps make the total time a range.
 */
#include "core/time/clock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "fake_clock.h"

namespace korvalin {
namespace {

using testing_support::FakeClock;

using std::chrono::milliseconds;

TEST(SteadyClock, SleepsAtLeastUntilTheDeadline) {
    Clock& clock = DefaultClock();
    const auto start = clock.Now();
    clock.SleepFor(milliseconds(20));
    const auto slept = MillisecondsBetween(start, clock.Now());
    EXPECT_GE(slept, 20);
    EXPECT_LT(slept, 5000);   // only catches a hang
    clock.SleepUntil(start);  // a past deadline returns at once
}

TEST(FakeClock, StandsStillUntilSleptOrAdvanced) {
    FakeClock clock;
    const auto start = clock.Now();
    EXPECT_EQ(clock.Now(), start);
    clock.SleepFor(milliseconds(800));
    EXPECT_EQ(MillisecondsBetween(start, clock.Now()), 800);
    clock.Advance(milliseconds(50));
    EXPECT_EQ(MillisecondsBetween(start, clock.Now()), 850);
    clock.SleepUntil(start);  // never goes back
    EXPECT_EQ(MillisecondsBetween(start, clock.Now()), 850);
    EXPECT_EQ(clock.SleepCount(), 2);
}

TEST(FakeClock, StartsFarEnoughFromTheEpochToLookBack) {
    FakeClock clock;
    EXPECT_GT(MillisecondsBetween(Clock::TimePoint{}, clock.Now()), 10000);
}

TEST(FakeClock, SharedByThreadsTimeOnlyMovesForward) {
    FakeClock clock;
    const auto start = clock.Now();
    constexpr int kThreads = 4;
    constexpr int kSleeps = 500;
    // Atomic because the sleepers may write it at the same time.
    std::atomic<bool> wentBack{false};
    std::vector<std::thread> sleepers;
    for (int t = 0; t < kThreads; ++t) {
        sleepers.emplace_back([&] {
            for (int i = 0; i < kSleeps; ++i) {
                const auto before = clock.Now();
                clock.SleepFor(milliseconds(1));
                // Sleeps of other threads can push the time further on, so this is a lower bound
                // and not an equality.
                if (clock.Now() < before + milliseconds(1)) {
                    wentBack = true;
                }
            }
        });
    }
    for (auto& sleeper : sleepers) {
        sleeper.join();
    }
    EXPECT_FALSE(wentBack);
    const auto elapsed = MillisecondsBetween(start, clock.Now());
    // One thread's 500 sleeps follow one another, which gives at least 500 ms; four threads that
    // never overlap give at most 2000.
    EXPECT_GE(elapsed, kSleeps);
    EXPECT_LE(elapsed, kThreads * kSleeps);
    EXPECT_EQ(clock.SleepCount(), kThreads * kSleeps);
}

}  // namespace
}  // namespace korvalin
