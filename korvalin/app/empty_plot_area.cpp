/*
 * The drawing calls discard their samples and pass only the elapsed time on to the one time
 * display they share.
 */
#include "empty_plot_area.h"

namespace korvalin {

void EmptyPlotArea::DrawSignalBatch(bool, const SignalBatch&, const SignalBatch&, float elapsed) {
    time_.ShowElapsedTime(elapsed);
}

void EmptyPlotArea::DrawSignalPoint(const SignalPoint&, float elapsed) {
    time_.ShowElapsedTime(elapsed);
}

std::int32_t EmptyPlotArea::PlotStrengthPoint(std::int32_t, std::int32_t, std::int32_t,
                                              float elapsed, std::int32_t, std::int32_t) {
    time_.ShowElapsedTime(elapsed);
    // No plot coordinate is computed, so the caller gets 0 whatever position, readings and limits
    // it passed.
    return 0;
}

void EmptyPlotArea::PlotPositionSegment(PositionPoint, PositionPoint, float elapsed, float, float,
                                        float, const PositionRanges&, std::int32_t,
                                        const PositionWindowBuffers&) {
    time_.ShowElapsedTime(elapsed);
}

}  // namespace korvalin
