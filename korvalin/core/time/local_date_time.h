#pragma once
// A broken-down local time, so that texts carrying the date can be tested with a fixed one.

#include <cstdint>

namespace korvalin {

struct LocalDateTime {
    std::int32_t year = 1970;
    std::int32_t month = 1;  // 1 ... 12
    std::int32_t day = 1;    // 1 ... 31
    std::int32_t hour = 0;   // 0 ... 23
    std::int32_t minute = 0;
    std::int32_t second = 0;

    bool operator==(const LocalDateTime&) const = default;
};

// The wall-clock time now, in the system's time zone.
LocalDateTime CurrentLocalDateTime();

}  // namespace korvalin
