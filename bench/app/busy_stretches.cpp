/*
 * Reads the thread's CPU clock each time its event dispatcher is about to sleep and keeps the
 * differences, one per pass of the loop. Start clears the previous run and hooks the signal,
 * AboutToBlock appends, and Summary reduces what was collected, also after Stop.
 */
#include "busy_stretches.h"

#include <QAbstractEventDispatcher>
#include <QThread>
#include <algorithm>

#include "latency_probe.h"

namespace korvalin::bench {

namespace {

timespec ThreadCpuNow() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now;
}

double MsBetween(const timespec& from, const timespec& to) {
    return static_cast<double>(to.tv_sec - from.tv_sec) * 1e3 +
           static_cast<double>(to.tv_nsec - from.tv_nsec) * 1e-6;
}

}  // namespace

BusyStretches::~BusyStretches() {
    Stop();
}

void BusyStretches::Start() {
    // Drops an earlier connection first; otherwise a second Start would record each pass twice.
    Stop();
    stretchesMs_.clear();
    QAbstractEventDispatcher* dispatcher = QThread::currentThread()->eventDispatcher();
    if (dispatcher == nullptr) {
        return;
    }
    aboutToBlock_ = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock,
                                     [this] { AboutToBlock(); });
}

void BusyStretches::Stop() {
    QObject::disconnect(aboutToBlock_);
    started_ = false;
}

void BusyStretches::AboutToBlock() {
    const timespec now = ThreadCpuNow();
    // The first signal after Start only sets the baseline, so n signals give n - 1 stretches.
    if (started_) {
        stretchesMs_.push_back(MsBetween(previous_, now));
    }
    started_ = true;
    previous_ = now;
}

BusySummary BusyStretches::Summary(double limitMs) const {
    BusySummary summary;
    summary.stretches = stretchesMs_.size();
    // P99Index needs a count above 0, so an empty run returns zeros here.
    if (stretchesMs_.empty()) {
        return summary;
    }
    std::vector<double> sorted = stretchesMs_;
    std::sort(sorted.begin(), sorted.end());
    summary.maxCpuMs = sorted.back();
    summary.p99CpuMs = sorted[P99Index(sorted.size())];
    summary.overLimit = static_cast<std::size_t>(
        std::count_if(sorted.begin(), sorted.end(), [&](double ms) { return ms > limitMs; }));
    return summary;
}

}  // namespace korvalin::bench
