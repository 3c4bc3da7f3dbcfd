/*
 * Drives one acquisition run from start to hand-back, leaving the live and replay steps to the
 * derived thread. Too many failures in a row, or the end of a replay, raise the shared stop flag
 * that the loop polls. Both endings pass through HandBackLine, but only EndRun may lower the stop
 * request and prompt for recovery.
 */
#include "core/acquisition/acquisition_thread.h"

#include <algorithm>

#include "core/acquisition/line_access.h"
#include "core/threads/main_thread_check.h"

namespace korvalin {

AcquisitionThread::AcquisitionThread(MainThreadHop& hop, const LineAccess& line,
                                     AcquisitionMode mode, RingControl& ring,
                                     RecoveryPrompt& prompt, Clock& clock)
    : WorkerThread(hop),
      flags_(line.store.Flags()),
      ring_(ring),
      mode_(mode),
      port_(line.port),
      typeCode_(line.typeCode),
      prompt_(prompt),
      clock_(clock),
      timeBase_(clock) {
    AssertMainThread();
}

void AcquisitionThread::Execute() {
    StartRun();
    // A stop raised by BeginRun ends the run before its first step.
    while (!flags_.stopRequested && !MainThreadGone()) {
        RunStep();
    }
}

void AcquisitionThread::StartRun() {
    ring_.running = true;
    flags_.busy = true;
    BeginRun();
    timeBase_.Start();
}

void AcquisitionThread::RunStep() {
    if (mode_ == AcquisitionMode::Live) {
        LiveStep();
    } else {
        ReplayStep();
    }
}

void AcquisitionThread::EndRun() {
    HandBackLine();
    if (!flags_.finalStop) {
        flags_.stopRequested = false;
    }
    if (CallsForRecovery()) {
        prompt_.RecoverCommunication();
    }
}

void AcquisitionThread::EndRunWithoutMainThread() {
    // The stop request stays raised: the program is ending and nothing is to start again.
    HandBackLine();
}

void AcquisitionThread::HandBackLine() {
    // FinishRun comes first, so whoever finds busy lowered also finds the ring's end position
    // published.
    FinishRun();
    flags_.busy = false;
    ring_.running = false;
}

bool AcquisitionThread::CountFailure() {
    ++flags_.failedTransactions;
    if (failures_.Fail()) {
        flags_.stopRequested = true;
        return true;
    }
    return false;
}

bool AcquisitionThread::Counted(bool succeeded) {
    if (succeeded) {
        failures_.Succeed();
    } else {
        // The result is dropped: the caller sees the limit only through stopRequested.
        CountFailure();
    }
    return succeeded;
}

void AcquisitionThread::EndReplay() {
    ring_.reviewCount = 0;
    flags_.stopRequested = true;
}

void AcquisitionThread::PublishLiveEnd(std::int32_t counter) {
    ring_.fill.MoveWriteIndex(counter);
    ring_.reviewIndex = counter - 1;
}

void AcquisitionThread::PublishRunEnd(std::int32_t counter) {
    if (mode_ == AcquisitionMode::Live) {
        PublishLiveEnd(counter);
    } else {
        // With 10 to review and 4 shown, 6 remain; after EndReplay the clamp keeps the count at 0.
        ring_.reviewCount = std::max(0, ring_.reviewCount - counter);
    }
}

}  // namespace korvalin
