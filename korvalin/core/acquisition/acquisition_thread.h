#pragma once
// What every acquisition thread shares: the run's skeleton and the link state it works on.
// A run marks the data set's ring and the link busy, takes the first time reading, then steps
// live or as a replay until asked to stop; the termination handler publishes where the run
// ended, hands the line back and offers recovery when the thread says the link needs it.
//
// Construction, StartRun and EndRun belong to Execute and to the termination handler; they are
// public, with RunStep, so that a test can drive a run step by step on one thread (whose hop
// then runs every Synchronize at once).

#include <cstdint>

#include "core/acquisition/acquisition_action.h"
#include "core/acquisition/failure_count.h"
#include "core/acquisition/line_access.h"
#include "core/acquisition/link_flags.h"
#include "core/acquisition/recovery_prompt.h"
#include "core/acquisition/ring_control.h"
#include "core/acquisition/sample_timing.h"
#include "core/threads/worker_thread.h"
#include "core/time/clock.h"

namespace korvalin {

class AcquisitionThread : public WorkerThread {
  public:
    // Marks the run as started, runs the thread's own start, then takes the first time
    // reading, so that nothing the start does counts into the first interval.
    void StartRun();
    // One sample: live or as a replay, as the thread was made.
    void RunStep();
    // The termination handler: the thread's own ending first, so that the ring and the line are
    // settled before the run is marked over; then recovery if the thread asks for it.
    void EndRun();
    // The ending when the main thread refused the termination handler (shutdown), on the thread
    // itself: the line is still settled (a stream gets its stop bytes), nobody is asked.
    void EndRunWithoutMainThread();

  private:
    // The thread's own ending, then the line and the ring marked free.
    void HandBackLine();

  protected:
    // On the main thread, suspended; `ring` is the bookkeeping of the thread's data set.
    AcquisitionThread(MainThreadHop& hop, const LineAccess& line, AcquisitionMode mode,
                      RingControl& ring, RecoveryPrompt& prompt, Clock& clock);

    void Execute() final;
    void OnTerminate() final { EndRun(); }
    void OnMainThreadGone() final { EndRunWithoutMainThread(); }

    // Runs inside StartRun after the run is marked; may ask for a stop at once.
    virtual void BeginRun() {}
    virtual void LiveStep() = 0;
    virtual void ReplayStep() = 0;
    // Publishes where the run ended and releases what the thread holds on the line.
    virtual void FinishRun() = 0;
    virtual bool CallsForRecovery() const { return failures_.Exceeded(); }

    // Counts one failed transaction; true when it is one too many and the run is to stop.
    bool CountFailure();
    // Counts the outcome of a transaction; returns `succeeded`.
    bool Counted(bool succeeded);
    // The replay has shown its whole window: nothing is left to review.
    void EndReplay();
    // A live run that reached `counter` (its copy of writeIndex): the next sample goes there
    // and a replay starts at the newest one.
    void PublishLiveEnd(std::int32_t counter);
    // Live, as PublishLiveEnd; as a replay, the `counter` samples shown leave the review window.
    void PublishRunEnd(std::int32_t counter);

    LinkFlags& flags_;
    RingControl& ring_;
    const AcquisitionMode mode_;
    const int port_;
    const std::uint8_t typeCode_;
    RecoveryPrompt& prompt_;
    Clock& clock_;
    SampleTimeBase timeBase_;
    ConsecutiveFailures failures_;
};

}  // namespace korvalin
