#pragma once
// The flags by which the main thread and an acquisition thread hand the serial line to each
// other, and the software zero. Each has one writer at a time and is polled by the other side
// without locks, so each is atomic on its own; none guards another.

#include <atomic>
#include <cstdint>

namespace korvalin {

struct LinkFlags {
    std::atomic<bool> stopRequested{false};   // the running acquisition thread is to finish
    std::atomic<bool> busy{false};            // an acquisition thread owns the serial line
    std::atomic<bool> refused{false};         // the last start found another thread busy
    std::atomic<bool> reviewHold{false};      // Back only recomputes the review time
    std::atomic<bool> zeroRequested{false};   // the next position read becomes zeroOffset
    std::atomic<std::int32_t> zeroOffset{0};  // raw position that reads as zero
};

}  // namespace korvalin
