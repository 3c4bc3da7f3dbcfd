#pragma once
// The program's only source of time. Waits sleep until their deadline instead of spinning, and
// tests swap in FakeClock so that intervals, time-outs and replay pacing run without real waits.

#include <chrono>

namespace korvalin {

class Clock {
  public:
    using TimePoint = std::chrono::steady_clock::time_point;
    using Duration = std::chrono::steady_clock::duration;

    virtual ~Clock() = default;

    virtual TimePoint Now() const = 0;
    // Returns at or after `deadline`; at once when it has passed.
    virtual void SleepUntil(TimePoint deadline) = 0;

    void SleepFor(Duration duration) { SleepUntil(Now() + duration); }
};

// Monotonic wall time; never the CPU-time clock.
class SteadyClock final : public Clock {
  public:
    TimePoint Now() const override;
    void SleepUntil(TimePoint deadline) override;
};

// The process-wide steady clock that components use unless a test hands them another.
Clock& DefaultClock();

// Whole milliseconds from `from` to `to`, truncated toward zero.
inline long long MillisecondsBetween(Clock::TimePoint from, Clock::TimePoint to) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(to - from).count();
}

}  // namespace korvalin
