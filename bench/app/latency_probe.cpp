#include "latency_probe.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace korvalin::bench {

LatencySummary Summarise(std::vector<double> latenessMs) {
    LatencySummary summary;
    summary.ticks = latenessMs.size();
    if (latenessMs.empty()) {
        return summary;
    }
    std::sort(latenessMs.begin(), latenessMs.end());
    const auto count = static_cast<double>(latenessMs.size());
    const auto rank = static_cast<std::size_t>(std::ceil(0.99 * count));
    summary.maxMs = latenessMs.back();
    summary.p99Ms = latenessMs[std::max<std::size_t>(rank, 1) - 1];
    summary.meanMs = std::accumulate(latenessMs.begin(), latenessMs.end(), 0.0) / count;
    return summary;
}

LatencyProbe::LatencyProbe(std::chrono::milliseconds interval, std::function<void()> sampler)
    : interval_(interval), sampler_(std::move(sampler)) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
}

void LatencyProbe::Start() {
    latenessMs_.clear();
    Arm();
}

void LatencyProbe::Stop() {
    timer_.stop();
}

// Each tick is measured against the moment its own timer was armed, so one late tick does not
// make the following ones look late too.
void LatencyProbe::Arm() {
    due_ = std::chrono::steady_clock::now() + interval_;
    timer_.start(interval_);
}

void LatencyProbe::Tick() {
    const auto late = std::chrono::steady_clock::now() - due_;
    latenessMs_.push_back(std::max(0.0, std::chrono::duration<double, std::milli>(late).count()));
    sampler_();
    Arm();
}

}  // namespace korvalin::bench
