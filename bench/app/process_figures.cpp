#include "process_figures.h"

#include <sys/resource.h>

#include <fstream>
#include <limits>
#include <string>

namespace korvalin::bench {
namespace {

constexpr std::int64_t kKibibyte = 1024;

double Seconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
}

}  // namespace

double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

std::int64_t PeakResidentBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<std::int64_t>(usage.ru_maxrss) * kKibibyte;  // Linux: kibibytes
}

std::optional<std::int64_t> CurrentResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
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

}  // namespace korvalin::bench
