#pragma once
// The Signal Strength view's plot: one lime dot per sample, the position across and the signal
// strength up, and the position range in the five labels under the box. The core decides where
// the dots go and what the labels say.

#include "core/settings/units.h"
#include "core/views/signal_strength/strength_plot_display.h"
#include "core/views/status/status_display.h"
#include "plots/axis_labels.h"

namespace korvalin {

class GraphBox;

class StrengthPlot final : public StrengthPlotDisplay {
  public:
    // `positionLabels` left to right; the units are the window's own, read at every call.
    StrengthPlot(GraphBox& box, ElapsedTimeDisplay& time, const AxisLabels& positionLabels,
                 const UnitState& units);

    void ClearPlotArea() override;
    void ShowPositionAxis(std::int32_t minimum, std::int32_t maximum) override;
    std::int32_t PlotStrengthPoint(std::int32_t position, std::int32_t xAD, std::int32_t yAD,
                                   float elapsed, std::int32_t maximum,
                                   std::int32_t minimum) override;
    void RedrawStrengthSweep(std::span<const std::int32_t> positions,
                             std::span<const std::int32_t> heights, std::int32_t maximum,
                             std::int32_t minimum, std::int32_t count) override;

  private:
    GraphBox& box_;
    ElapsedTimeDisplay& time_;
    AxisLabels positionLabels_;
    const UnitState& units_;
};

}  // namespace korvalin
