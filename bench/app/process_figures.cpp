#include "process_figures.h"

#include <sys/resource.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <string>

namespace korvalin::bench {
namespace {

constexpr std::int64_t kKibibyte = 1024;

double Seconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
}

// A field of /proc/self/status given in kibibytes, such as "VmRSS:".
std::optional<std::int64_t> StatusBytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == field) {
            std::int64_t kibibytes = 0;
            if (status >> kibibytes) {
                return kibibytes * kKibibyte;
            }
            return std::nullopt;
        }
        status.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    return std::nullopt;
}

}  // namespace

double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

// ru_maxrss is kept lazily by the kernel; the high-water mark in /proc can be a little ahead.
std::int64_t PeakResidentBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const std::int64_t maxrss = static_cast<std::int64_t>(usage.ru_maxrss) * kKibibyte;
    return std::max(maxrss, StatusBytes("VmHWM:").value_or(0));
}

std::optional<std::int64_t> CurrentResidentBytes() {
    return StatusBytes("VmRSS:");
}

}  // namespace korvalin::bench
