#pragma once
// The encoder signal plot as the signal thread draws it. Calls come on the main thread.

#include <array>
#include <cstdint>

namespace korvalin {

// One point of the signal stream: the four values of one encoder signal slot.
struct SignalPoint {
    std::int16_t preX = 0;
    std::int16_t preY = 0;
    std::int16_t magnitude = 0;
    std::int16_t angle = 0;

    bool operator==(const SignalPoint&) const = default;
};

// Points reach the plot five at a time while live.
inline constexpr int kSignalBatchSize = 5;
using SignalBatch = std::array<SignalPoint, kSignalBatchSize>;

class SignalPlotDisplay {
  public:
    virtual ~SignalPlotDisplay() = default;

    // Black box with its grid.
    virtual void ClearSignalPlot() = 0;
    // If eraseOld, erases the old points; then the grid, the new points and the elapsed time.
    virtual void DrawSignalBatch(bool eraseOld, const SignalBatch& newPoints,
                                 const SignalBatch& oldPoints, float elapsed) = 0;
    virtual void EraseSignalPoint(const SignalPoint& point) = 0;
    // The grid, the point and the elapsed time.
    virtual void DrawSignalPoint(const SignalPoint& point, float elapsed) = 0;
};

}  // namespace korvalin
