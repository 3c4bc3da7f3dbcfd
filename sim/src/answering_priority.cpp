#include "korvalin_sim/answering_priority.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace korvalin::sim {

namespace {

// The answering thread sleeps until a byte or a deadline, so even a real-time priority takes
// little of a core; the lowest one is enough to come before every ordinary process.
constexpr int kRealTimePriority = 1;
constexpr int kBetterNice = -10;

bool TryRealTime() {
    sched_param parameters{};
    parameters.sched_priority = kRealTimePriority;
    return pthread_setschedparam(pthread_self(), SCHED_FIFO, &parameters) == 0;
}

void TryBetterNice() {
    // On Linux a nice value belongs to a thread when given the thread's id.
    const auto thread = static_cast<id_t>(::syscall(SYS_gettid));
    (void)::setpriority(PRIO_PROCESS, thread, kBetterNice);
}

}  // namespace

void AnswerPromptly() {
    if (!TryRealTime()) {
        TryBetterNice();
    }
}

}  // namespace korvalin::sim
