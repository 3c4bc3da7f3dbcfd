#pragma once
// A clock for tests: time stands still until someone sleeps or calls Advance, and a sleep moves
// it to the deadline at once. Shared by all threads that hold it, so one thread's sleep moves
// time for every other; a loop that polls with short sleeps runs its time-out out immediately.

#include <cstdint>
#include <mutex>

#include "core/time/clock.h"

namespace korvalin::testing_support {

class FakeClock final : public Clock {
  public:
    // Starts well after the epoch so that "now minus a few seconds" stays a valid time point.
    explicit FakeClock(TimePoint start = TimePoint{} + std::chrono::hours(1));

    TimePoint Now() const override;
    // Moves time to `deadline` unless it is already later, then lets other threads run.
    void SleepUntil(TimePoint deadline) override;

    void Advance(Duration duration);
    // Number of SleepUntil/SleepFor calls so far, to tell a sleeping wait from a spinning one.
    std::int64_t SleepCount() const;

  private:
    // Shared by every thread that holds the clock: only under mutex_.
    struct Time {
        TimePoint now;
        std::int64_t sleeps = 0;
    };
    mutable std::mutex mutex_;
    Time time_;  // guarded by mutex_
};

}  // namespace korvalin::testing_support
