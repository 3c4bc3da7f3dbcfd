#pragma once
// Time as the acquisition threads measure it: a millisecond tick clock, sample intervals as
// float32 seconds, and waits at the recorded pace. All on the injectable clock.

#include <atomic>
#include <cstdint>

#include "core/time/clock.h"

namespace korvalin {

// Whole milliseconds since the clock's epoch.
std::int64_t MillisecondTicks(const Clock& clock);

// The interval of each sample: whole ticks since the previous reading times 0.001, as float32.
// Intervals are differences of tick readings, so they add up to the time that passed without
// losing the sub-millisecond remainders.
class SampleTimeBase {
  public:
    explicit SampleTimeBase(const Clock& clock) : clock_(clock) {}

    // Takes the first reading (when Execute starts).
    void Start();
    // Seconds since the previous reading; the current reading becomes the previous one.
    float NextInterval();

  private:
    const Clock& clock_;
    std::int64_t last_ = 0;
};

// Returns once whole ticks since the call times 0.001 reach `seconds`. Sleeps rather than
// spins; with `stop` it returns early once *stop is set, so that a long recorded interval
// cannot hold up a stop. Returns at once for anything not above zero (including NaN).
void WaitSeconds(Clock& clock, float seconds, const std::atomic<bool>* stop = nullptr);

}  // namespace korvalin
