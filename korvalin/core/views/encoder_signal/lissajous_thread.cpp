/*
 * Drives one run of the encoder signal view, a point per step, either from the line or from the
 * ring. A live step reads a point, checks it, stores it with its interval and passes every
 * completed batch to the plot; a replay step walks the stored slots and paces itself by those
 * intervals. BeginRun has to come before the steps and FinishRun after them, because failed_ links
 * the three: it decides whether stream mode is left in the ordinary way and whether recovery is
 * called for.
 */
#include "core/views/encoder_signal/lissajous_thread.h"

#include "bvcmds.h"
#include "core/acquisition/acquisition_thread_creator.h"
#include "core/acquisition/line_access.h"
#include "core/electronics/sync_check.h"

namespace korvalin {

namespace {

constexpr std::int32_t kSignalCapacity = EncoderSignalData::kCapacity;
// A point that does not fit 12 bits means the reader lost its place in the stream: a moment
// for the stream to move on, then what arrived meanwhile is dropped.
constexpr float kResyncPauseSeconds = 0.001f;
constexpr float kReplaySpeedUp = 0.5f;  // each recorded interval is waited half
constexpr int kStreamExitAttempts = 2;

}  // namespace

LissajousThread::LissajousThread(MainThreadHop& hop, const LineAccess& line, AcquisitionMode mode,
                                 SignalPlotDisplay& display, RecoveryPrompt& prompt, Clock& clock)
    : AcquisitionThread(hop, line, mode, line.store.EncoderSignal().control, prompt, clock),
      data_(line.store.EncoderSignal()),
      plot_(line.store.Plot()),
      display_(display) {
    display_.ClearSignalPlot();
    const RingControl& ring = data_.control;
    if (mode_ == AcquisitionMode::Live) {
        // A live run goes on at the ring's write position. With the writer at slot 700 and 500
        // points to display, the oldest shown slot is 200.
        sampleIndex_ = SlotOf(ring.fill.WriteIndex(), kSignalCapacity);
        slot_ = sampleIndex_;
        oldestShown_ = FirstShownSlot(sampleIndex_, plot_.pointsToDisplay);
        ClearRxBuffer(port_);
    } else {
        // A replay starts at the review index, while sampleIndex_ stays 0 because it is compared
        // with reviewCount and not used as a slot.
        slot_ = SlotOf(ring.reviewIndex, kSignalCapacity);
        oldestShown_ = slot_;
    }
}

AcquisitionThreadTable::Creator LissajousThread::Creator(MainThreadHop& hop,
                                                         SignalPlotDisplay& display,
                                                         RecoveryPrompt& prompt, Clock& clock) {
    return CreatorOf<LissajousThread>(hop, display, prompt, clock);
}

void LissajousThread::BeginRun() {
    failed_ = false;
    if (mode_ == AcquisitionMode::Live) {
        // Without a sync the run ends at once; entering stream mode then would leave the
        // electronics streaming, since the handler does not leave it after a failure.
        if (!SyncCheck(port_) || BeginLissMode(port_) < 0) {
            failed_ = true;
            flags_.stopRequested = true;
        }
    }
}

SignalPoint LissajousThread::PointAt(std::int32_t slot) const {
    const auto at = static_cast<std::size_t>(slot);
    return {data_.preX[at], data_.preY[at], data_.magnitude[at], data_.angle[at]};
}

void LissajousThread::StorePoint(std::int32_t slot, const SignalPoint& point) {
    const auto at = static_cast<std::size_t>(slot);
    data_.preX[at] = point.preX;
    data_.preY[at] = point.preY;
    data_.magnitude[at] = point.magnitude;
    data_.angle[at] = point.angle;
}

void LissajousThread::LiveStep() {
    SignalPoint point;
    if (ReadLissPoint(port_, &point.preX, &point.preY, &point.magnitude, &point.angle) < 0) {
        // A failed read stores nothing and leaves the slot where it is, so the next step tries for
        // the same one. The run counts as failed only once CountFailure returns true.
        if (CountFailure()) {
            failed_ = true;
        }
        return;
    }
    failures_.Succeed();
    // Checked before it is stored: once the ring has wrapped, the slot still holds the oldest
    // sample, which a misread point must not replace.
    if (!FitsTwelveBits(point)) {
        WaitSeconds(clock_, kResyncPauseSeconds);
        ClearRxBuffer(port_);
        return;
    }
    StorePoint(slot_, point);

    RingControl& ring = data_.control;
    SignalPoint leaving;
    // Below pointsToDisplay the slot counter tells how full the window is, but after a wrap it is
    // small again, hence the second condition. In a fresh ring with 500 points to display, slots 0
    // to 499 erase nothing and the point for slot 500 erases the one in slot 0.
    const bool plotFull = plot_.pointsToDisplay <= sampleIndex_ || ring.fill.Load().wrapped;
    if (plotFull) {
        leaving = PointAt(oldestShown_);
        oldestShown_ = NextSlot(oldestShown_, kSignalCapacity);
    }
    const bool batchComplete = batch_.Add(point, plotFull ? &leaving : nullptr);

    // The interval belongs to the point just stored, so it is written before CountLiveSample moves
    // the index on and slot_ follows it.
    const float interval = timeBase_.NextInterval();
    data_.interval[static_cast<std::size_t>(slot_)] = interval;
    ring.totalTime = ring.totalTime + interval;
    sampleIndex_ = CountLiveSample(ring, sampleIndex_, kSignalCapacity);
    slot_ = sampleIndex_;

    if (batchComplete) {
        // The call takes copies of both batches and of the time, since the next steps refill
        // batch_ while it may still be queued.
        HandOver([&display = display_, eraseOld = batch_.EraseOld(), fresh = batch_.NewPoints(),
                  old = batch_.OldPoints(), elapsed = ring.totalTime.load()] {
            display.DrawSignalBatch(eraseOld, fresh, old, elapsed);
        });
    }
}

void LissajousThread::ReplayStep() {
    RingControl& ring = data_.control;
    // An empty review window ends here on the first step, before any slot is read.
    if (ring.reviewCount <= sampleIndex_) {
        EndReplay();
        return;
    }
    // With 500 points to display, the 501st replayed point is the first to push an old one out.
    if (plot_.pointsToDisplay <= sampleIndex_) {
        const SignalPoint leaving = PointAt(oldestShown_);
        HandOver([&display = display_, leaving] { display.EraseSignalPoint(leaving); });
        oldestShown_ = NextSlot(oldestShown_, kSignalCapacity);
    }
    const float interval = data_.interval[static_cast<std::size_t>(slot_)];
    // Only the waiting is shortened: an interval of 0.02 s is waited 0.01 s, yet reviewTime grows
    // by the full 0.02 s, so the plot shows recorded time.
    WaitSeconds(clock_, interval * kReplaySpeedUp, &flags_.stopRequested);
    ring.reviewTime = ring.reviewTime + interval;
    HandOver([&display = display_, point = PointAt(slot_), elapsed = ring.reviewTime.load()] {
        display.DrawSignalPoint(point, elapsed);
    });
    ++sampleIndex_;
    slot_ = NextSlot(slot_, kSignalCapacity);
    ring.reviewIndex = slot_;
}

void LissajousThread::LeaveStreamMode() {
    // The buffer is cleared after the exit command so that leftover stream data is not taken for
    // the answer to the sync check. The exit counts as done when both the sync check and the
    // status read succeed; after the second attempt the method returns either way.
    for (int attempt = 0; attempt < kStreamExitAttempts; ++attempt) {
        EndLissMode(port_);
        ClearRxBuffer(port_);
        if (SyncCheck(port_) && ReadStatus(port_) >= 0) {
            return;
        }
    }
}

void LissajousThread::FinishRun() {
    PublishRunEnd(sampleIndex_);
    if (mode_ == AcquisitionMode::Live) {
        if (!failed_) {
            LeaveStreamMode();
        }
        ClearRxBuffer(port_);
        ClearTxBuffer(port_);
    }
}

}  // namespace korvalin
