#pragma once
// Consecutive communication failures of an acquisition thread: a completed transaction resets
// the count, and the fourth failure in a row ends the thread and calls for recovery.

#include <cstdint>

namespace korvalin {

class ConsecutiveFailures {
  public:
    static constexpr std::int32_t kTolerated = 3;

    // Counts one failure; true when this one is past the tolerated number (stop now).
    bool Fail() { return ++count_ > kTolerated; }
    void Succeed() { count_ = 0; }
    bool Exceeded() const { return count_ > kTolerated; }
    std::int32_t Count() const { return count_; }

  private:
    std::int32_t count_ = 0;
};

}  // namespace korvalin
