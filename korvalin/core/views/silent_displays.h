/*
 * Implements the drawing interfaces with empty overrides, so code written against an interface
 * runs unchanged while its output is dropped. None of the classes holds state or depends on an
 * order of calls. The one call that must answer with a value returns a constant.
 */
#pragma once
// The plot views' displays for a run without a window (the command-line tool, the benchmarks):
// the threads draw into nothing, and only the samples they store in their data sets count.

#include "core/views/encoder_signal/signal_plot_display.h"
#include "core/views/position/position_plot_display.h"
#include "core/views/signal_strength/strength_plot_display.h"
#include "core/views/status/status_display.h"

namespace korvalin {

class SilentSignalPlot final : public SignalPlotDisplay {
  public:
    void ClearSignalPlot() override {}
    void DrawSignalBatch(bool, const SignalBatch&, const SignalBatch&, float) override {}
    void EraseSignalPoint(const SignalPoint&) override {}
    void DrawSignalPoint(const SignalPoint&, float) override {}
};

class SilentStrengthPlot final : public StrengthPlotDisplay {
  public:
    void ClearPlotArea() override {}
    void ShowPositionAxis(std::int32_t, std::int32_t) override {}
    std::int32_t PlotStrengthPoint(std::int32_t, std::int32_t, std::int32_t, float, std::int32_t,
                                   std::int32_t) override {
        // The strength thread keeps this height for later sweep redraws; any constant serves,
        // because RedrawStrengthSweep below ignores the heights it is given.
        return 0;
    }
    void RedrawStrengthSweep(std::span<const std::int32_t>, std::span<const std::int32_t>,
                             std::int32_t, std::int32_t, std::int32_t) override {}
};

// Unlike the strength plot, nothing here returns a value to the caller.
class SilentPositionPlot final : public PositionPlotDisplay {
  public:
    void ClearPlotArea() override {}
    void ShowTimeAxis(float, float) override {}
    void ShowPositionVelocityAxes(std::int32_t, std::int32_t, float, float) override {}
    void PlotPositionSegment(PositionPoint, PositionPoint, float, float, float, float,
                             const PositionRanges&, std::int32_t) override {}
    void RedrawPositionWindow(const PositionWindowBuffers&, float, float, const PositionRanges&,
                              std::int32_t) override {}
};

// Covers the elapsed-time readout alone. It is not a StatusDisplay, so it cannot be passed to
// MainThread, which needs UpdateStatusDisplay as well.
class SilentElapsedTime final : public ElapsedTimeDisplay {
  public:
    void ShowElapsedTime(float) override {}
};

}  // namespace korvalin
