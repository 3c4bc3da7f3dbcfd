/*
 * Implements the steady clock with the standard library and holds the one shared instance, built
 * on first use.
 */
#include "core/time/clock.h"

#include <thread>

namespace korvalin {

Clock::TimePoint SteadyClock::Now() const {
    return std::chrono::steady_clock::now();
}

void SteadyClock::SleepUntil(TimePoint deadline) {
    std::this_thread::sleep_until(deadline);
}

Clock& DefaultClock() {
    static SteadyClock clock;
    return clock;
}

}  // namespace korvalin
