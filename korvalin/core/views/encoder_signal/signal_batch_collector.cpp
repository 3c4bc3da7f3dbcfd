/*
 * Writes a new point and the one leaving with it at the same index, and starts over at 0 after the
 * fifth.
 */
#include "core/views/encoder_signal/signal_batch_collector.h"

namespace korvalin {

bool SignalBatchCollector::Add(const SignalPoint& point, const SignalPoint* leaving) {
    const auto at = static_cast<std::size_t>(position_);
    newPoints_[at] = point;
    if (leaving != nullptr) {
        eraseOld_ = true;
        oldPoints_[at] = *leaving;
    }
    if (++position_ < kSignalBatchSize) {
        return false;
    }
    position_ = 0;
    return true;
}

}  // namespace korvalin
