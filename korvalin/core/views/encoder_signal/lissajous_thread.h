#pragma once
// The acquisition thread of the Encoder Signal view. Live, it puts the electronics into their
// point-stream mode, stores every valid point in the encoder signal ring and hands the points
// to the plot five at a time, each batch with the points that leave the plot's window of the
// newest pointsToDisplay points. As a replay it plays the review window back point by point at
// twice the recorded speed, without touching the line. A test drives it point by point through
// the public StartRun, RunStep and EndRun.
// Shaped like the other views' threads on purpose: AcquisitionThread runs the steps and each
// view fills them in for its own data set and display.
//
// Every batch and every replayed point is handed to the plot by value while the thread goes on
// reading the stream. Nothing here blocks on the main thread but the termination handler.

#include <cstdint>

#include "core/acquisition/acquisition_thread.h"
#include "core/acquisition/acquisition_threads.h"
#include "core/views/encoder_signal/signal_batch_collector.h"
#include "core/views/encoder_signal/signal_plot_display.h"

namespace korvalin {

struct EncoderSignalData;
struct PlotSettings;

class LissajousThread final : public AcquisitionThread {
  public:
    // On the main thread: clears the plot (and, live, the receive buffer).
    LissajousThread(MainThreadHop& hop, const LineAccess& line, AcquisitionMode mode,
                    SignalPlotDisplay& display, RecoveryPrompt& prompt, Clock& clock);

    // What the acquisition control calls to make this view's thread.
    static AcquisitionThreadTable::Creator Creator(MainThreadHop& hop, SignalPlotDisplay& display,
                                                   RecoveryPrompt& prompt, Clock& clock);

  private:
    // Live, enters stream mode (a failure ends the run at once).
    void BeginRun() override;
    // One point: read, check and store it (and draw every fifth).
    void LiveStep() override;
    // Shows the next point of the review window.
    void ReplayStep() override;
    // Publishes the ring indices; live, leaves stream mode and releases the line.
    void FinishRun() override;
    // The recovery prompt follows any communication failure of the run.
    bool CallsForRecovery() const override { return failed_; }

    void LeaveStreamMode();
    SignalPoint PointAt(std::int32_t slot) const;
    void StorePoint(std::int32_t slot, const SignalPoint& point);

    EncoderSignalData& data_;
    PlotSettings& plot_;
    SignalPlotDisplay& display_;

    bool failed_ = false;
    std::int32_t slot_ = 0;         // slot being written or replayed
    std::int32_t sampleIndex_ = 0;  // live: the slot counter; replay: points replayed
    std::int32_t oldestShown_ = 0;  // slot of the oldest point still on the plot
    SignalBatchCollector batch_;
};

}  // namespace korvalin
