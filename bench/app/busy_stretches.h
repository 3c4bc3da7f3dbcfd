#pragma once
// How long the main thread's event loop works between two sleeps: from the dispatcher's wake-up
// to its next wait, both on the wall clock and in the thread's own CPU time. The CPU figure is
// the loop's own work; the wall figure adds what the machine took from it.

#include <QMetaObject>
#include <ctime>
#include <vector>

namespace korvalin::bench {

struct BusySummary {
    std::size_t stretches = 0;
    double maxCpuMs = 0.0;
    double p99CpuMs = 0.0;
    double maxWallMs = 0.0;
    std::size_t overLimit = 0;  // stretches whose CPU time passed the limit
};

class BusyStretches {
  public:
    // Watches the calling thread's event dispatcher until Stop or destruction.
    BusyStretches();
    ~BusyStretches();
    BusyStretches(const BusyStretches&) = delete;
    BusyStretches& operator=(const BusyStretches&) = delete;

    void Start();
    void Stop();
    BusySummary Summary(double limitMs) const;

  private:
    struct Stretch {
        double cpuMs;
        double wallMs;
    };

    void Awake();
    void AboutToBlock();

    QMetaObject::Connection awake_;
    QMetaObject::Connection aboutToBlock_;
    bool inStretch_ = false;
    timespec wallStart_{};
    timespec cpuStart_{};
    std::vector<Stretch> stretches_;
};

}  // namespace korvalin::bench
