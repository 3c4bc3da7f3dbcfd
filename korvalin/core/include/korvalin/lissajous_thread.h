#pragma once
// The acquisition thread of the Encoder Signal view. Live, it puts the electronics into their
// point-stream mode, stores every valid point in the encoder signal ring and hands the points
// to the plot five at a time, each batch with the points that leave the plot's window of the
// newest pointsToDisplay points. As a replay it plays the review window back point by point at
// twice the recorded speed, without touching the line.
//
// Construction, StartRun and EndRun belong to Execute and to the termination handler; they are
// public, with RunStep, so that a test can drive a run point by point on one thread (whose
// hop then runs every Synchronize at once).

#include <cstdint>

#include "korvalin/acquisition_action.h"
#include "korvalin/acquisition_threads.h"
#include "korvalin/clock.h"
#include "korvalin/failure_count.h"
#include "korvalin/recovery_prompt.h"
#include "korvalin/sample_timing.h"
#include "korvalin/signal_batch_collector.h"
#include "korvalin/signal_plot_display.h"
#include "korvalin/worker_thread.h"

namespace korvalin {

class ElectronicsLink;
struct EncoderSignalData;
struct LinkFlags;
struct PlotSettings;

class LissajousThread final : public WorkerThread {
  public:
    // On the main thread: clears the plot (and, live, the receive buffer).
    LissajousThread(MainThreadHop& hop, ElectronicsLink& link, AcquisitionMode mode,
                    SignalPlotDisplay& display, RecoveryPrompt& prompt, Clock& clock);

    // What the acquisition control calls to make this view's thread.
    static AcquisitionThreadTable::Creator Creator(MainThreadHop& hop, SignalPlotDisplay& display,
                                                   RecoveryPrompt& prompt, Clock& clock);

    // Marks the run as started; live, enters stream mode (a failure ends the run at once).
    void StartRun();
    // One point: live, read, check and store it (and draw every fifth); as a replay, show the
    // next point of the review window.
    void RunStep();
    // The termination handler: publishes the ring indices, leaves stream mode and releases the
    // line; opens the recovery prompt after a communication failure.
    void EndRun();

  protected:
    void Execute() override;
    void OnTerminate() override { EndRun(); }

  private:
    void LiveStep();
    void ReplayStep();
    void LeaveStreamMode();
    SignalPoint PointAt(std::int32_t slot) const;
    void StorePoint(std::int32_t slot, const SignalPoint& point);

    EncoderSignalData& data_;
    LinkFlags& flags_;
    PlotSettings& plot_;
    const AcquisitionMode mode_;
    const int port_;
    SignalPlotDisplay& display_;
    RecoveryPrompt& prompt_;
    Clock& clock_;
    SampleTimeBase timeBase_;

    bool failed_ = false;
    std::int32_t slot_ = 0;         // slot being written or replayed
    std::int32_t sampleIndex_ = 0;  // live: the slot counter; replay: points replayed
    std::int32_t oldestShown_ = 0;  // slot of the oldest point still on the plot
    SignalBatchCollector batch_;
    ConsecutiveFailures failures_;
};

}  // namespace korvalin
