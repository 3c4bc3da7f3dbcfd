#pragma once
// How the calling thread has spent its time: on a core, and runnable but waiting for one (the
// kernel's schedstat). A late timer tick with little of either was held up by the thread
// itself blocking; one spent waiting for a core was held up by the machine.

#include <optional>

namespace korvalin::bench {

struct ThreadTimes {
    double cpuMs = 0.0;
    // Nothing when the kernel keeps no such figure.
    std::optional<double> runQueueMs;
};

class ThreadSchedule {
  public:
    // Follows the thread that makes it.
    ThreadSchedule();
    ~ThreadSchedule();
    ThreadSchedule(const ThreadSchedule&) = delete;
    ThreadSchedule& operator=(const ThreadSchedule&) = delete;

    ThreadTimes Now() const;

  private:
    int schedstat_ = -1;
};

}  // namespace korvalin::bench
