#include "process_figures.h"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

namespace korvalin::testing_support {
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

// The start time is field 22 of /proc/self/stat, in clock ticks after boot; the name in field 2
// may hold blanks and parentheses, so the fields are counted after its closing parenthesis.
std::optional<double> MsSinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string line;
    std::getline(stat, line);
    const auto nameEnd = line.rfind(')');
    if (nameEnd == std::string::npos) {
        return std::nullopt;
    }
    std::istringstream fields(line.substr(nameEnd + 1));
    std::string field;
    constexpr int kFieldsBeforeStart = 19;  // fields 3 to 21
    for (int i = 0; i < kFieldsBeforeStart; ++i) {
        fields >> field;
    }
    unsigned long long startTicks = 0;
    timespec now{};
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    if (!(fields >> startTicks) || ticksPerSecond <= 0 ||
        clock_gettime(CLOCK_BOOTTIME, &now) != 0) {
        return std::nullopt;
    }
    const double nowMs =
        static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
    return nowMs - static_cast<double>(startTicks) * 1e3 / static_cast<double>(ticksPerSecond);
}

}  // namespace korvalin::testing_support
