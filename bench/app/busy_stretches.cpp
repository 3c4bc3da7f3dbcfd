#include "busy_stretches.h"

#include <QAbstractEventDispatcher>
#include <QThread>
#include <algorithm>

#include "latency_probe.h"

namespace korvalin::bench {

namespace {

timespec Now(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return now;
}

double MsBetween(const timespec& from, const timespec& to) {
    return static_cast<double>(to.tv_sec - from.tv_sec) * 1e3 +
           static_cast<double>(to.tv_nsec - from.tv_nsec) * 1e-6;
}

}  // namespace

BusyStretches::BusyStretches() = default;

BusyStretches::~BusyStretches() {
    Stop();
}

void BusyStretches::Start() {
    Stop();
    stretches_.clear();
    QAbstractEventDispatcher* dispatcher = QThread::currentThread()->eventDispatcher();
    if (dispatcher == nullptr) {
        return;
    }
    awake_ = QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, [this] { Awake(); });
    aboutToBlock_ = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock,
                                     [this] { AboutToBlock(); });
}

void BusyStretches::Stop() {
    QObject::disconnect(awake_);
    QObject::disconnect(aboutToBlock_);
    inStretch_ = false;
}

// A wake-up without a wait before it (the dispatcher wakes more than once per pass) continues
// the stretch already open.
void BusyStretches::Awake() {
    if (inStretch_) {
        return;
    }
    inStretch_ = true;
    wallStart_ = Now(CLOCK_MONOTONIC);
    cpuStart_ = Now(CLOCK_THREAD_CPUTIME_ID);
}

void BusyStretches::AboutToBlock() {
    if (!inStretch_) {
        return;
    }
    inStretch_ = false;
    stretches_.push_back({MsBetween(cpuStart_, Now(CLOCK_THREAD_CPUTIME_ID)),
                          MsBetween(wallStart_, Now(CLOCK_MONOTONIC))});
}

BusySummary BusyStretches::Summary(double limitMs) const {
    BusySummary summary;
    summary.stretches = stretches_.size();
    if (stretches_.empty()) {
        return summary;
    }
    std::vector<double> cpu;
    cpu.reserve(stretches_.size());
    for (const Stretch& stretch : stretches_) {
        cpu.push_back(stretch.cpuMs);
        summary.maxWallMs = std::max(summary.maxWallMs, stretch.wallMs);
        summary.overLimit += stretch.cpuMs > limitMs ? 1 : 0;
    }
    std::sort(cpu.begin(), cpu.end());
    summary.maxCpuMs = cpu.back();
    summary.p99CpuMs = cpu[P99Index(cpu.size())];
    return summary;
}

}  // namespace korvalin::bench
