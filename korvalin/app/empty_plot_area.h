/*
 * One object serves three display interfaces, so signal, strength and position plotting can all
 * run against it without a drawing surface. The calls that deliver a sample or a batch forward
 * their elapsed time to a shared ElapsedTimeDisplay, while the clearing, erasing, axis and redraw
 * calls do nothing. No plot state is kept between calls, so nothing here depends on their order.
 */
#pragma once
// What the three plot views show until their plots are drawn: the plot area stays black and
// only the elapsed time moves, so a running plot thread is visibly alive.

#include "korvalin/position_plot_display.h"
#include "korvalin/signal_plot_display.h"
#include "korvalin/status_display.h"
#include "korvalin/strength_plot_display.h"

namespace korvalin {

class EmptyPlotArea final : public SignalPlotDisplay,
                            public StrengthPlotDisplay,
                            public PositionPlotDisplay {
  public:
    // The display is held by reference and not owned, so it must outlive this object.
    explicit EmptyPlotArea(ElapsedTimeDisplay& time) : time_(time) {}

    void ClearSignalPlot() override {}
    void DrawSignalBatch(bool eraseOld, const SignalBatch& newPoints, const SignalBatch& oldPoints,
                         float elapsed) override;
    // Points are not drawn in the first place, so there is nothing to take off the screen.
    void EraseSignalPoint(const SignalPoint&) override {}
    void DrawSignalPoint(const SignalPoint& point, float elapsed) override;

    void ClearPlotArea() override {}
    void ShowPositionAxis(std::int32_t, std::int32_t) override {}
    std::int32_t PlotStrengthPoint(std::int32_t position, std::int32_t xAD, std::int32_t yAD,
                                   float elapsed, std::int32_t maximum,
                                   std::int32_t minimum) override;
    void RedrawStrengthSweep(std::span<const std::int32_t>, std::span<const std::int32_t>,
                             std::int32_t, std::int32_t, std::int32_t) override {}

    void ShowTimeAxis(float, float) override {}
    void ShowPositionVelocityAxes(std::int32_t, std::int32_t, float, float) override {}
    void PlotPositionSegment(PositionPoint sample, PositionPoint previous, float elapsed,
                             float interval, float windowStart, float windowLength,
                             const PositionRanges& ranges, std::int32_t windowPoints,
                             const PositionWindowBuffers& window) override;
    void RedrawPositionWindow(const PositionWindowBuffers&, float, float, const PositionRanges&,
                              std::int32_t) override {}

  private:
    ElapsedTimeDisplay& time_;
};

}  // namespace korvalin
