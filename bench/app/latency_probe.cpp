/*
 * Measures how late a timer's ticks reach the event loop. Arm notes the thread's times and the due
 * moment; Tick records the differences, runs the sampler and arms again. Start clears the ticks,
 * while Stop keeps them for Summarise.
 */
#include "latency_probe.h"

#include <algorithm>
#include <cmath>

namespace korvalin::bench {

// For 200 figures the rank is 198 and the index 197; below 100 figures the rank equals the count,
// so the result is the maximum.
std::size_t P99Index(std::size_t count) {
    const auto rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(count)));
    return std::max<std::size_t>(rank, 1) - 1;
}

LatencySummary Summarise(std::vector<ProbeTick> ticks, double limitMs) {
    LatencySummary summary;
    summary.ticks = ticks.size();
    if (ticks.empty()) {
        return summary;
    }
    // Whole ticks are sorted, so the last one still carries the busy time, queue time and moment
    // that belong to the greatest lateness.
    std::sort(ticks.begin(), ticks.end(),
              [](const ProbeTick& a, const ProbeTick& b) { return a.latenessMs < b.latenessMs; });
    const auto count = static_cast<double>(ticks.size());
    double total = 0.0;
    for (const ProbeTick& tick : ticks) {
        total += tick.latenessMs;
        summary.ticksOverLimit += tick.latenessMs > limitMs ? 1 : 0;
    }
    summary.maxMs = ticks.back().latenessMs;
    summary.worstBusyMs = ticks.back().busyMs;
    summary.worstQueuedMs = ticks.back().queuedMs;
    summary.worstAtSeconds = ticks.back().atSeconds;
    summary.p99Ms = ticks[P99Index(ticks.size())].latenessMs;
    summary.meanMs = total / count;
    return summary;
}

// Make the probe on the thread it measures, since schedule_ follows the thread that constructs it.
// The sampler must not be empty: Tick calls it unchecked.
LatencyProbe::LatencyProbe(std::chrono::milliseconds interval, std::function<void()> sampler)
    : interval_(interval), sampler_(std::move(sampler)) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
}

void LatencyProbe::Start() {
    ticks_.clear();
    started_ = std::chrono::steady_clock::now();
    Arm();
}

void LatencyProbe::Stop() {
    timer_.stop();
}

// Each tick is measured against the moment its own timer was armed, so one late tick does not
// make the following ones look late too.
void LatencyProbe::Arm() {
    armed_ = schedule_.Now();
    due_ = std::chrono::steady_clock::now() + interval_;
    timer_.start(interval_);
}

void LatencyProbe::Tick() {
    const auto now = std::chrono::steady_clock::now();
    const double lateMs = std::chrono::duration<double, std::milli>(now - due_).count();
    const ThreadTimes times = schedule_.Now();
    ProbeTick tick;
    // A timer that fires slightly early counts as 0 late.
    tick.latenessMs = std::max(0.0, lateMs);
    tick.busyMs = times.cpuMs - armed_.cpuMs;
    if (times.runQueueMs && armed_.runQueueMs) {
        tick.queuedMs = *times.runQueueMs - *armed_.runQueueMs;
    }
    tick.atSeconds = std::chrono::duration<double>(now - started_).count();
    ticks_.push_back(tick);
    // Running before Arm keeps the sampler's own time out of the next tick's lateness and busy
    // time.
    sampler_();
    Arm();
}

}  // namespace korvalin::bench
