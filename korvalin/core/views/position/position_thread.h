#pragma once
// The acquisition thread of the Encoder Position view. Live, it reads the position as fast as
// the line allows, derives the velocity from consecutive positions, stores both in the position
// ring and draws one segment of each curve per sample against time. The time axis is a window
// of positionWindow seconds; the sample that runs past it clears the plot and opens the next.
// The position and velocity ranges restart around the first sample of a run or rescale and
// then only grow; a grown range redraws the window. As a replay it shows the review window at
// 1.6 times the recorded speed with ranges of its own. A test drives it sample by sample
// through the public StartRun, RunStep and EndRun.
// Shaped like the other views' threads on purpose: AcquisitionThread runs the steps and each
// view fills them in for its own data set and display.
//
// Every segment, axis, new window and redraw is handed to the plot by value while the thread
// goes on with the line; a redraw of the window takes a copy of its points so far. Nothing here
// blocks on the main thread but the termination handler.

#include <cstdint>

#include "core/acquisition/acquisition_thread.h"
#include "core/acquisition/acquisition_threads.h"
#include "core/views/position/position_plot_display.h"
#include "core/views/position/position_window.h"

namespace korvalin {

struct PositionVelocityData;
struct PlotSettings;

class PositionThread final : public AcquisitionThread {
  public:
    // On the main thread: shows the first time window and the link's ranges and asks for a
    // rescale at the first sample.
    PositionThread(MainThreadHop& hop, const LineAccess& line, AcquisitionMode mode,
                   PositionPlotDisplay& display, RecoveryPrompt& prompt, Clock& clock);

    static AcquisitionThreadTable::Creator Creator(MainThreadHop& hop, PositionPlotDisplay& display,
                                                   RecoveryPrompt& prompt, Clock& clock);

  private:
    // One sample: read, store and draw it.
    void LiveStep() override;
    // Draws the next sample of the review window.
    void ReplayStep() override;
    // Publishes the ring indices; recovery follows the fourth failure in a row.
    void FinishRun() override;

    bool ReadSample();
    // `rescale`: the step took a rescale request.
    float Velocity(std::int32_t position, float interval, bool rescale);
    void AdvanceWindow(float interval, float accumulator, PositionWindow::Close close);
    // A restart of the ranges on `rescale`, otherwise growth of the automatic ones. `manual` is
    // the scale as read with `ranges`.
    void MaintainRanges(PositionRanges& ranges, bool manual, bool rescale, PositionPoint sample);
    void PlotSample(PositionPoint sample, float interval, float elapsed,
                    const PositionRanges& ranges);
    // Clears the plot and shows the axes again when asked; true when the window was redrawn.
    bool HandleRedraw(const PositionRanges& ranges);

    PositionVelocityData& data_;
    PlotSettings& plot_;
    PositionPlotDisplay& display_;

    std::int32_t slot_ = 0;         // slot being written or replayed
    std::int32_t sampleIndex_ = 0;  // live: the slot counter; replay: samples replayed
    std::int32_t previousPosition_ = 0;
    float previousVelocity_ = 0.0f;
    PositionPoint plottedPrevious_;
    bool rangeGrown_ = false;  // an automatic range grew since the last redraw
    PositionRanges replayRanges_;
    PositionWindow window_;
};

}  // namespace korvalin
