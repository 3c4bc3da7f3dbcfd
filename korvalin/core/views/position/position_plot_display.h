#pragma once
// The position and velocity plot as the position thread draws it. Calls come on the main
// thread.

#include <cstdint>
#include <span>

namespace korvalin {

struct PositionPoint {
    std::int32_t position = 0;  // counts
    float velocity = 0.0f;      // counts per second

    bool operator==(const PositionPoint&) const = default;
};

struct PositionRanges {
    std::int32_t positionMin = 0;
    std::int32_t positionMax = 0;
    float velocityMin = 0.0f;
    float velocityMax = 0.0f;

    bool operator==(const PositionRanges&) const = default;
};

// The window buffers of the position thread, entries 1 .. windowPoints (entry 0 is unused).
struct PositionWindowBuffers {
    std::span<std::int32_t> positions;
    std::span<float> velocities;
    std::span<float> times;
};

class PositionPlotDisplay {
  public:
    virtual ~PositionPlotDisplay() = default;

    // Black box with its grid; shared with the strength plot.
    virtual void ClearPlotArea() = 0;
    virtual void ShowTimeAxis(float windowStart, float windowEnd) = 0;
    virtual void ShowPositionVelocityAxes(std::int32_t positionMin, std::int32_t positionMax,
                                          float velocityMin, float velocityMax) = 0;
    // Draws the segment from the previous point (the sample itself on a window's first point,
    // windowPoints 1) to the sample.
    virtual void PlotPositionSegment(PositionPoint sample, PositionPoint previous, float elapsed,
                                     float interval, float windowStart, float windowLength,
                                     const PositionRanges& ranges, std::int32_t windowPoints) = 0;
    // Redraws entries 1 .. count of the window buffers in the given ranges.
    virtual void RedrawPositionWindow(const PositionWindowBuffers& window, float windowStart,
                                      float windowLength, const PositionRanges& ranges,
                                      std::int32_t count) = 0;
};

}  // namespace korvalin
