/*
 * Maps each priority to a nice value and sets it on the calling thread, leaving a thread that
 * already has the value alone.
 */
#include "core/threads/thread_priority.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

namespace korvalin {

int NiceValue(ThreadPriority priority) {
    switch (priority) {
        case ThreadPriority::Idle:
            return 19;
        case ThreadPriority::Lowest:
            return 10;
        case ThreadPriority::Lower:
            return 5;
        case ThreadPriority::Normal:
            return 0;
        case ThreadPriority::Higher:
            return -5;
        case ThreadPriority::Highest:
            return -10;
        case ThreadPriority::TimeCritical:
            return -20;
    }
    return 0;
}

bool ApplyToCallingThread(ThreadPriority priority) {
    // On Linux the nice value belongs to the thread (its kernel task id), not to the process.
    const auto thread = static_cast<id_t>(::syscall(SYS_gettid));
    const int wanted = NiceValue(priority);
    // A nice value of -1 is a valid answer from getpriority, so only errno, cleared beforehand,
    // tells it from a failure. If the read fails, the value is set anyway.
    errno = 0;
    const int current = ::getpriority(PRIO_PROCESS, thread);
    if (errno == 0 && current == wanted) {
        return true;
    }
    return ::setpriority(PRIO_PROCESS, thread, wanted) == 0;
}

}  // namespace korvalin
