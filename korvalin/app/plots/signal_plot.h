#pragma once
// The Encoder Signal view's plot: each point is a red dot for the pre-processed signals and a
// lime dot for the processed vector, as `signalsShown` chooses; erasing blacks out both dots and
// restores the grid under them, so the grid stays whole without being redrawn at every point.
// The core decides where the dots go.

#include <cstdint>

#include "core/settings/settings.h"
#include "core/views/encoder_signal/signal_plot_display.h"
#include "core/views/status/status_display.h"
#include "plots/graph_box.h"

namespace korvalin {

class SignalQualityLine;

class SignalPlot final : public SignalPlotDisplay {
  public:
    // The settings (signalsShown) and the electronics type code (the width of the angle field)
    // are the window's own, read at every point.
    SignalPlot(GraphBox& box, ElapsedTimeDisplay& time, SignalQualityLine& quality,
               const Settings& settings, const std::uint8_t& typeCode);

    void ClearSignalPlot() override;
    void DrawSignalBatch(bool eraseOld, const SignalBatch& newPoints, const SignalBatch& oldPoints,
                         float elapsed) override;
    void EraseSignalPoint(const SignalPoint& point) override;
    void DrawSignalPoint(const SignalPoint& point, float elapsed) override;

  private:
    void Draw(GraphBox::Canvas& canvas, const SignalPoint& point);
    void Erase(GraphBox::Canvas& canvas, const SignalPoint& point);

    GraphBox& box_;
    ElapsedTimeDisplay& time_;
    SignalQualityLine& quality_;
    const Settings& settings_;
    const std::uint8_t& typeCode_;
};

}  // namespace korvalin
