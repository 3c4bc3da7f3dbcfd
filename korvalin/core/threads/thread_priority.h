#pragma once
// Worker thread priorities, mapped best-effort onto Linux nice values of the thread.
//
// Under SCHED_OTHER a thread may always lower its priority (raise its nice value) but needs
// CAP_SYS_NICE or a matching RLIMIT_NICE to go below nice 0. An ordinary user therefore gets
// Normal for every priority above it; that refusal is expected and never an error.

namespace korvalin {

enum class ThreadPriority { Idle, Lowest, Lower, Normal, Higher, Highest, TimeCritical };

// The nice value that stands for the priority: 19 for Idle up to -20 for TimeCritical.
int NiceValue(ThreadPriority priority);

// Sets the calling thread's nice value; false when the system refused. Nothing happens when
// the thread already has it.
bool ApplyToCallingThread(ThreadPriority priority);

}  // namespace korvalin
