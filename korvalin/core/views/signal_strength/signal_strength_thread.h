#pragma once
// The acquisition thread of the Signal Strength view. Live, it reads the two A/D registers and
// the position for every sample, stores them in the signal strength ring and plots one dot of
// signal strength against position. The plot runs in sweeps of strengthSweepPoints points:
// each sweep clears it and, with the automatic range, restarts the range around its first
// position; within a sweep the range only grows, and a grown range redraws the sweep. As a
// replay it shows the review window at the recorded pace with a range of its own, leaving the
// live range alone. A test drives it sample by sample through the public StartRun, RunStep and
// EndRun.
// Shaped like the other views' threads on purpose: AcquisitionThread runs the steps and each
// view fills them in for its own data set and display.
//
// Every dot, axis and sweep redraw is handed to the plot by value while the thread goes on with
// the line; a redraw takes a copy of the sweep so far. Nothing here blocks on the main thread
// but the termination handler.

#include <array>
#include <cstdint>

#include "core/acquisition/acquisition_thread.h"
#include "core/acquisition/acquisition_threads.h"
#include "core/plots/auto_range.h"
#include "core/views/signal_strength/strength_plot_display.h"

namespace korvalin {

struct SignalStrengthData;
struct PlotSettings;

class SignalStrengthThread final : public AcquisitionThread {
  public:
    // The longest sweep the plot settings allow; a longer setting counts as this.
    static constexpr std::int32_t kLongestSweep = 1000;

    // On the main thread: clears the plot, shows the range in force (live, or a replay with a
    // manual range) and asks for a new sweep at the first sample.
    SignalStrengthThread(MainThreadHop& hop, const LineAccess& line, AcquisitionMode mode,
                         StrengthPlotDisplay& display, RecoveryPrompt& prompt, Clock& clock);

    static AcquisitionThreadTable::Creator Creator(MainThreadHop& hop, StrengthPlotDisplay& display,
                                                   RecoveryPrompt& prompt, Clock& clock);

  private:
    // One sample: read, store and plot it.
    void LiveStep() override;
    // Plots the next sample of the review window.
    void ReplayStep() override;
    // Publishes the ring indices.
    void FinishRun() override;
    // Unlike the other views, one failed transaction at the end is enough to offer recovery.
    bool CallsForRecovery() const override { return failures_.Count() > 0; }

    // The three reads into the current slot, each after a sync; false after a failure.
    bool ReadSample();
    std::int32_t SweepLength() const;
    // A new sweep when one was asked for, otherwise growth of the automatic range. `manual`
    // is the scale as read with `range`.
    void MaintainRange(CountRange& range, bool manual, std::int32_t position);
    // Shows the axis again when asked; true when the sweep's first `stored` entries were
    // redrawn too.
    bool HandleRedraw(const CountRange& range, std::int32_t stored);
    void PlotSample(const CountRange& range, float elapsed);

    SignalStrengthData& data_;
    PlotSettings& plot_;
    StrengthPlotDisplay& display_;

    std::int32_t slot_ = 0;         // slot being written or replayed
    std::int32_t sampleIndex_ = 0;  // live: the slot counter; replay: samples replayed
    std::int32_t sweepCount_ = 0;   // entry of the current point in the sweep arrays
    bool rangeGrown_ = false;       // the automatic range grew since the last redraw
    CountRange replayRange_;
    // Live sweeps use entries 0 .. length, replayed ones 1 .. length + 1.
    std::array<std::int32_t, kLongestSweep + 2> sweepPositions_{};
    // The dots' heights as the plot answered them: the main thread's own, written and read only
    // by the hand-overs, in order.
    std::array<std::int32_t, kLongestSweep + 2> sweepHeights_{};
};

}  // namespace korvalin
