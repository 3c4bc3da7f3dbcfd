/*
 * Keeps the current time and a sleep count under one mutex, so threads sharing the clock take
 * turns to read or move it.
 */
#include "fake_clock.h"

#include <thread>

namespace korvalin::testing_support {

FakeClock::FakeClock(TimePoint start) : now_(start) {}

Clock::TimePoint FakeClock::Now() const {
    std::lock_guard lock(mutex_);
    return now_;
}

void FakeClock::SleepUntil(TimePoint deadline) {
    {
        std::lock_guard lock(mutex_);
        ++sleeps_;
        if (deadline > now_) {
            now_ = deadline;
        }
    }
    // Outside the lock, so a thread that gets to run can read the new time.
    std::this_thread::yield();
}

void FakeClock::Advance(Duration duration) {
    std::lock_guard lock(mutex_);
    now_ += duration;
}

std::int64_t FakeClock::SleepCount() const {
    std::lock_guard lock(mutex_);
    return sleeps_;
}

}  // namespace korvalin::testing_support
