#pragma once
// The Encoder Position view's plot: the position (lime) and the velocity (red) against time, one
// segment per sample, as `plotsShown` chooses, with the time window under the box and each
// range beside it. The core decides where the segments go and what the labels say.

#include "core/settings/settings.h"
#include "core/settings/units.h"
#include "core/views/position/position_plot_display.h"
#include "core/views/status/status_display.h"
#include "plots/axis_labels.h"

namespace korvalin {

class GraphBox;

// The labels of the three axes: time left to right, position and velocity bottom to top.
struct PositionPlotLabels {
    AxisLabels time;
    AxisLabels position;
    AxisLabels velocity;
};

class PositionPlot final : public PositionPlotDisplay {
  public:
    // The settings (plotsShown) and the units are the window's own, read at every call.
    PositionPlot(GraphBox& box, ElapsedTimeDisplay& time, const PositionPlotLabels& labels,
                 const Settings& settings, const UnitState& units);

    void ClearPlotArea() override;
    void ShowTimeAxis(float windowStart, float windowEnd) override;
    void ShowPositionVelocityAxes(std::int32_t positionMin, std::int32_t positionMax,
                                  float velocityMin, float velocityMax) override;
    void PlotPositionSegment(PositionPoint sample, PositionPoint previous, float elapsed,
                             float interval, float windowStart, float windowLength,
                             const PositionRanges& ranges, std::int32_t windowPoints) override;
    void RedrawPositionWindow(const PositionWindowBuffers& window, float windowStart,
                              float windowLength, const PositionRanges& ranges,
                              std::int32_t count) override;

  private:
    bool ShowsPosition() const;
    bool ShowsVelocity() const;

    GraphBox& box_;
    ElapsedTimeDisplay& time_;
    PositionPlotLabels labels_;
    const Settings& settings_;
    const UnitState& units_;
};

}  // namespace korvalin
