#pragma once
// Counts the samples written to a ring from successive readings of its write index, across
// wraps, as long as fewer than a ring's worth arrive between two readings.

#include <cstdint>
#include <optional>

#include "core/acquisition/ring_control.h"

namespace korvalin::bench {

class RingProgress {
  public:
    explicit RingProgress(std::int32_t capacity) : capacity_(capacity) {}

    void Observe(std::int32_t writeIndex) {
        const std::int32_t slot = SlotOf(writeIndex, capacity_);
        if (last_) {
            samples_ += SlotOf(slot - *last_, capacity_);
        }
        last_ = slot;
    }
    std::int64_t Samples() const { return samples_; }

  private:
    std::int32_t capacity_;
    std::optional<std::int32_t> last_;
    std::int64_t samples_ = 0;
};

}  // namespace korvalin::bench
