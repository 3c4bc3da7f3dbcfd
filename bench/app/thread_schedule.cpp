#include "thread_schedule.h"

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>

namespace korvalin::bench {
namespace {

constexpr double kNanosecondsPerMs = 1e6;

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 +
           static_cast<double>(now.tv_nsec) / kNanosecondsPerMs;
}

}  // namespace

// /proc/thread-self names the opening thread; the descriptor keeps following it, and each read
// from the start gives fresh figures without opening the file again.
ThreadSchedule::ThreadSchedule() : schedstat_(open("/proc/thread-self/schedstat", O_RDONLY)) {}

ThreadSchedule::~ThreadSchedule() {
    if (schedstat_ >= 0) {
        close(schedstat_);
    }
}

ThreadTimes ThreadSchedule::Now() const {
    ThreadTimes times;
    times.cpuMs = ThreadCpuMs();
    if (schedstat_ < 0) {
        return times;
    }
    // "<ns on a core> <ns waiting for a core> <time slices>"
    char text[96] = {};
    const ssize_t length = pread(schedstat_, text, sizeof text - 1, 0);
    unsigned long long onCore = 0;
    unsigned long long waiting = 0;
    if (length > 0 && std::sscanf(text, "%llu %llu", &onCore, &waiting) == 2) {
        times.runQueueMs = static_cast<double>(waiting) / kNanosecondsPerMs;
    }
    return times;
}

}  // namespace korvalin::bench
