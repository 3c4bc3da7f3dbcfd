#include "fake_clock.h"

#include <thread>

namespace korvalin::testing_support {

FakeClock::FakeClock(TimePoint start) : time_{start} {}

Clock::TimePoint FakeClock::Now() const {
    std::lock_guard lock(mutex_);
    return time_.now;
}

void FakeClock::SleepUntil(TimePoint deadline) {
    {
        std::lock_guard lock(mutex_);
        ++time_.sleeps;
        if (deadline > time_.now) {
            time_.now = deadline;
        }
    }
    std::this_thread::yield();
}

void FakeClock::Advance(Duration duration) {
    std::lock_guard lock(mutex_);
    time_.now += duration;
}

std::int64_t FakeClock::SleepCount() const {
    std::lock_guard lock(mutex_);
    return time_.sleeps;
}

}  // namespace korvalin::testing_support
