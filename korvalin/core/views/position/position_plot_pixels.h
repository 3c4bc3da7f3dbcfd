#pragma once
// Where the position and velocity plot puts a sample in its box: horizontally the time inside
// the current window, vertically the position or velocity inside its range (the maximum maps to
// the top edge, the minimum to H, just below the bottom row). Computed in double; a coordinate
// that cannot be a pixel gives none, and the plot draws nothing there.

#include <cstdint>
#include <optional>

#include "core/views/position/position_plot_display.h"

namespace korvalin {

// An axis range as the plot divides by it.
struct PlotRange {
    double minimum = 0.0;
    double maximum = 0.0;
};

// The two ranges with equal ends widened by one unit at the top (position maximum + 1 count,
// velocity maximum + 1.0 in float32), so that no range is empty. A velocity range too large
// for the extra unit to count stays empty, and its values get no pixel.
PlotRange PositionRangeOf(const PositionRanges& ranges);
PlotRange VelocityRangeOf(const PositionRanges& ranges);

// trunc(floor((t - start) x W / length)). Nothing for a window length of 0 or below.
std::optional<std::int32_t> TimeX(double time, double windowStart, double windowLength,
                                  std::int32_t boxWidth);

// trunc(H - H / (maximum - minimum) x (value - minimum)).
std::optional<std::int32_t> ValueY(double value, const PlotRange& range, std::int32_t boxHeight);

}  // namespace korvalin
