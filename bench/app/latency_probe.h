#pragma once
// The main thread's event-loop latency: a precise single-shot timer, re-armed at every tick,
// records how late each tick arrives. Every tick also runs a caller's sampler, so figures that
// are read on the main thread are read at the same pace.

#include <QTimer>
#include <chrono>
#include <functional>
#include <vector>

namespace korvalin::bench {

struct LatencySummary {
    std::size_t ticks = 0;
    double maxMs = 0.0;
    double p99Ms = 0.0;
    double meanMs = 0.0;
};

// Max, 99th percentile (nearest rank) and mean of lateness figures in milliseconds.
LatencySummary Summarise(std::vector<double> latenessMs);

class LatencyProbe {
  public:
    LatencyProbe(std::chrono::milliseconds interval, std::function<void()> sampler);

    void Start();
    void Stop();
    LatencySummary Summary() const { return Summarise(latenessMs_); }

  private:
    void Arm();
    void Tick();

    std::chrono::milliseconds interval_;
    std::function<void()> sampler_;
    QTimer timer_;
    std::chrono::steady_clock::time_point due_;
    std::vector<double> latenessMs_;
};

}  // namespace korvalin::bench
