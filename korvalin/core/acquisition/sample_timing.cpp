#include "core/acquisition/sample_timing.h"

#include <algorithm>
#include <cmath>

namespace korvalin {

namespace {
// A waiting replay looks at its stop flag at least this often.
constexpr std::int64_t kStopCheckMs = 50;
}  // namespace

std::int64_t MillisecondTicks(const Clock& clock) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(clock.Now().time_since_epoch())
        .count();
}

void SampleTimeBase::Start() {
    last_ = MillisecondTicks(clock_);
}

float SampleTimeBase::NextInterval() {
    const std::int64_t now = MillisecondTicks(clock_);
    const float interval = static_cast<float>(now - last_) * 0.001f;
    last_ = now;
    return interval;
}

void WaitSeconds(Clock& clock, float seconds, const std::atomic<bool>* stop) {
    if (!(seconds > 0.0f)) {
        return;
    }
    const std::int64_t start = MillisecondTicks(clock);
    // Ticks compare as the time base makes intervals (float ticks times 0.001f), so waiting out a
    // recorded interval takes exactly the ticks that recorded it. Huge waits are capped at about
    // a year, which only a stop will cut short anyway.
    const auto reached = [&] {
        return static_cast<float>(MillisecondTicks(clock) - start) * 0.001f >= seconds;
    };
    const auto target =
        start + static_cast<std::int64_t>(std::min(std::floor(double{seconds} * 1000.0), 3.2e10));
    while (!reached()) {
        if (stop != nullptr && *stop) {
            return;
        }
        const std::int64_t now = MillisecondTicks(clock);
        const std::int64_t next = std::min(std::max(target, now + 1), now + kStopCheckMs);
        clock.SleepUntil(Clock::TimePoint(std::chrono::milliseconds(next)));
    }
}

}  // namespace korvalin
