#pragma once
// The live encoder signal plot receives its points five at a time, each batch with the points
// that leave the plot as the new ones arrive. This collects one batch and remembers whether the
// plot has ever been full (from then on every batch erases).

#include <cstdint>

#include "core/views/encoder_signal/signal_plot_display.h"

namespace korvalin {

// A stream point whose words carry bits in 0xF000 does not fit the 12 bits of a reading: it
// was misread and is dropped.
constexpr bool FitsTwelveBits(const SignalPoint& point) {
    constexpr std::int32_t kOutside = 0xF000;
    return ((point.preX | point.preY | point.magnitude | point.angle) & kOutside) == 0;
}

// The slot of the oldest point a live run shows once it has drawn pointsToDisplay points.
constexpr std::int32_t FirstShownSlot(std::int32_t writeIndex, std::int32_t pointsToDisplay) {
    return writeIndex > pointsToDisplay ? writeIndex - pointsToDisplay : 0;
}

class SignalBatchCollector {
  public:
    // Adds a new point; with `leaving`, the point the plot erases with it (the plot is full,
    // and stays so for the rest of the run). True when the batch is complete: NewPoints and
    // OldPoints then hold it until the next Add, which starts the next batch.
    bool Add(const SignalPoint& point, const SignalPoint* leaving);

    bool EraseOld() const { return eraseOld_; }
    const SignalBatch& NewPoints() const { return newPoints_; }
    const SignalBatch& OldPoints() const { return oldPoints_; }

  private:
    SignalBatch newPoints_{};
    SignalBatch oldPoints_{};
    int position_ = 0;
    bool eraseOld_ = false;
};

}  // namespace korvalin
