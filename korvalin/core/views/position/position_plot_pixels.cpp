/*
 * Scales samples into box coordinates: the range functions turn stored limits into a range with a
 * width to divide by, ValueY places a value in it, and TimeX works from the window alone.
 */
#include "core/views/position/position_plot_pixels.h"

#include <cmath>

#include "core/plots/plot_pixel.h"

namespace korvalin {

PlotRange PositionRangeOf(const PositionRanges& ranges) {
    const auto minimum = static_cast<double>(ranges.positionMin);
    auto maximum = static_cast<double>(ranges.positionMax);
    // The limits are already double here, so widening at the largest int32 cannot overflow.
    if (maximum == minimum) {
        maximum += 1.0;
    }
    return {minimum, maximum};
}

PlotRange VelocityRangeOf(const PositionRanges& ranges) {
    float maximum = ranges.velocityMax;
    if (maximum == ranges.velocityMin) {
        maximum += 1.0f;
    }
    return {static_cast<double>(ranges.velocityMin), static_cast<double>(maximum)};
}

std::optional<std::int32_t> TimeX(double time, double windowStart, double windowLength,
                                  std::int32_t boxWidth) {
    // Written as a negation so that a NaN length is refused too.
    if (!(windowLength > 0.0)) {
        return std::nullopt;
    }
    return PixelCoordinate(
        std::floor((time - windowStart) * static_cast<double>(boxWidth) / windowLength));
}

std::optional<std::int32_t> ValueY(double value, const PlotRange& range, std::int32_t boxHeight) {
    const auto height = static_cast<double>(boxHeight);
    // With H 100 and a range of 0 to 200, the value 50 gives 100 - 0.5 x 50 = 75.
    return PixelCoordinate(height -
                           height / (range.maximum - range.minimum) * (value - range.minimum));
}

}  // namespace korvalin
