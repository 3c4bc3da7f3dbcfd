#pragma once
// The signal strength plot as the strength thread draws it. Calls come on the main thread.

#include <cstdint>
#include <span>

namespace korvalin {

class StrengthPlotDisplay {
  public:
    virtual ~StrengthPlotDisplay() = default;

    // Black box with its grid; shared with the position plot.
    virtual void ClearPlotArea() = 0;
    // Position axis labels for the range minimum .. maximum (counts).
    virtual void ShowPositionAxis(std::int32_t minimum, std::int32_t maximum) = 0;
    // Draws the sample at its position in the range maximum .. minimum and shows the elapsed
    // time; returns the dot's height in pixels.
    virtual std::int32_t PlotStrengthPoint(std::int32_t position, std::int32_t xAD,
                                           std::int32_t yAD, float elapsed, std::int32_t maximum,
                                           std::int32_t minimum) = 0;
    // Redraws entries 1 .. count of the sweep (entry 0 is unused) in the new range, keeping
    // the stored heights. count never exceeds the arrays' last entry.
    virtual void RedrawStrengthSweep(std::span<const std::int32_t> positions,
                                     std::span<const std::int32_t> heights, std::int32_t maximum,
                                     std::int32_t minimum, std::int32_t count) = 0;
};

}  // namespace korvalin
