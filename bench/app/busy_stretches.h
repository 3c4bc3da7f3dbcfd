#pragma once
// How long the main thread's event loop works between two sleeps, in the thread's own CPU
// time: the CPU the thread spent from one "about to block" of its event dispatcher to the next.
// Between those two signals the loop sleeps once and handles everything it woke for (the
// dispatcher's "awake" does not bracket that work in every dispatcher), and a sleep costs no
// CPU, so the difference is the loop's work of one pass.

#include <QMetaObject>
#include <ctime>
#include <vector>

namespace korvalin::bench {

struct BusySummary {
    std::size_t stretches = 0;
    double maxCpuMs = 0.0;
    double p99CpuMs = 0.0;
    std::size_t overLimit = 0;  // stretches whose CPU time passed the limit
};

class BusyStretches {
  public:
    BusyStretches() = default;
    // Stops watching.
    ~BusyStretches();
    BusyStretches(const BusyStretches&) = delete;
    BusyStretches& operator=(const BusyStretches&) = delete;

    // Watches the calling thread's event dispatcher until Stop.
    void Start();
    void Stop();
    BusySummary Summary(double limitMs) const;

  private:
    void AboutToBlock();

    QMetaObject::Connection aboutToBlock_;
    bool started_ = false;
    timespec previous_{};
    std::vector<double> stretchesMs_;
};

}  // namespace korvalin::bench
