#pragma once
// The main thread's event-loop latency: a precise single-shot timer, re-armed at every tick,
// records how late each tick arrives, and how the main thread spent the wait: working, or
// runnable but waiting for a core, which tells a busy or blocked main thread from a machine that
// did not schedule it.
// Every tick also runs a caller's sampler, so figures read on the main thread keep that pace.

#include <QTimer>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include "thread_schedule.h"

namespace korvalin::bench {

struct ProbeTick {
    double latenessMs = 0.0;
    // CPU time of the main thread between arming the timer and its tick.
    double busyMs = 0.0;
    // Runnable main thread waiting for a core, over the same time.
    std::optional<double> queuedMs;
    // Since the probe started.
    double atSeconds = 0.0;
};

struct LatencySummary {
    std::size_t ticks = 0;
    double maxMs = 0.0;
    double p99Ms = 0.0;
    double meanMs = 0.0;
    // How the main thread spent the latest tick's wait.
    double worstBusyMs = 0.0;
    std::optional<double> worstQueuedMs;
    double worstAtSeconds = 0.0;
    std::size_t ticksOverLimit = 0;
};

// The index of the 99th percentile (nearest rank) among `count` sorted figures; count > 0.
std::size_t P99Index(std::size_t count);

// Max, 99th percentile (nearest rank), mean, and the ticks later than `limitMs`.
LatencySummary Summarise(std::vector<ProbeTick> ticks, double limitMs);

class LatencyProbe {
  public:
    LatencyProbe(std::chrono::milliseconds interval, std::function<void()> sampler);

    void Start();
    void Stop();
    LatencySummary Summary(double limitMs) const { return Summarise(ticks_, limitMs); }

  private:
    void Arm();
    void Tick();

    std::chrono::milliseconds interval_;
    std::function<void()> sampler_;
    QTimer timer_;
    std::chrono::steady_clock::time_point started_;
    std::chrono::steady_clock::time_point due_;
    ThreadSchedule schedule_;
    ThreadTimes armed_;
    std::vector<ProbeTick> ticks_;
};

}  // namespace korvalin::bench
