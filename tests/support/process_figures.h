#pragma once
// What this process costs: CPU time of all its threads, and its resident memory.

#include <cstdint>
#include <optional>

namespace korvalin::testing_support {

// User plus system time of every thread of the process so far, in seconds.
double ProcessCpuSeconds();
// The most memory the process has held resident, in bytes.
std::int64_t PeakResidentBytes();
// Resident memory now (VmRSS); nothing when /proc cannot tell.
std::optional<std::int64_t> CurrentResidentBytes();
// Since the kernel started the process, before its libraries were loaded (to 10 ms or so);
// nothing when /proc cannot tell.
std::optional<double> MsSinceProcessStart();

}  // namespace korvalin::testing_support
