// The per-view acquisition control: the same steps for every data set, parameterised by its
// ring; only the thread and its priority differ per view.

#include <algorithm>

#include "core/acquisition/acquisition_control.h"
#include "core/electronics/electronics_link.h"
#include "core/threads/main_thread_check.h"

namespace korvalin {

namespace {

// Walks back from the write index over the review window: the elapsed time at the review position,
// and the slot the walk ends on.
float ReviewTimeAt(const RingView& ring, std::int32_t& slot) {
    const std::int32_t capacity = ring.Capacity();
    float time = ring.control.totalTime;
    slot = SlotOf(ring.control.fill.WriteIndex(), capacity);
    const std::int32_t steps = std::clamp<std::int32_t>(ring.control.reviewCount, 0, capacity);
    for (std::int32_t step = 0; step < steps; ++step) {
        time -= ring.interval[static_cast<std::size_t>(slot)];
        slot = PreviousSlot(slot, capacity);
    }
    return time;
}

}  // namespace

AcquisitionControl::AcquisitionControl(AcquisitionStore& store, AcquisitionThreadFactory& threads)
    : store_(store), threads_(threads) {}

void AcquisitionControl::ControlAcquisition(DataFileKind view, AcquisitionAction action) {
    AssertMainThread();
    const RingView ring = store_.Ring(view);
    if (store_.Flags().finalStop && action != AcquisitionAction::Stop) {
        return;  // the program is ending: a start would clear the stop request it depends on
    }
    switch (action) {
        case AcquisitionAction::Stop:
            StopAcquisition(ring);
            return;
        case AcquisitionAction::Acquire:
            StartAcquisition(view, AcquisitionMode::Live, ring);
            return;
        case AcquisitionAction::Back:
            StepBack(ring);
            return;
        case AcquisitionAction::View:
            ViewReview(view, ring);
            return;
    }
}

void AcquisitionControl::StopAcquisition(const RingView& ring) {
    store_.Flags().stopRequested = true;
    std::int32_t slot = 0;
    const float time = ReviewTimeAt(ring, slot);
    ShowElapsed(time);
}

// Starts the view's thread unless one runs already; another view's thread still owning the
// line refuses the start, and the dispatcher undoes the view switch.
void AcquisitionControl::StartAcquisition(DataFileKind view, AcquisitionMode mode,
                                          const RingView& ring) {
    if (ring.control.running) {
        store_.Flags().stopRequested = false;  // the view's own thread goes on
        return;
    }
    if (!LineFree()) {
        return;
    }
    store_.Flags().stopRequested = false;
    if (mode == AcquisitionMode::Live) {
        store_.Flags().refused = false;
        ring.control.reviewCount = 0;
        if (ring.control.loaded) {
            ring.control.loaded = false;
            ring.control.fill.MoveWriteIndex(0);
            ring.control.totalTime = 0.0f;
        }
        if (link_ == nullptr) {
            return;  // nothing to read from
        }
    }
    StartWorker(threads_.CreateAcquisitionThread(view, mode, Line()),
                AcquisitionPriority(view, mode));
}

void AcquisitionControl::StepBack(const RingView& ring) {
    RingControl& control = ring.control;
    const std::int32_t capacity = ring.Capacity();
    std::int32_t slot = 0;
    float time = ReviewTimeAt(ring, slot);
    if (!store_.Flags().reviewHold) {
        const RingFill fill = control.fill.Load();
        const std::int32_t limit = fill.wrapped ? capacity - 1 : fill.writeIndex;
        control.reviewLimit = limit;
        if (control.reviewCount == limit) {
            return;  // nothing older is left
        }
        const float start = time;
        for (std::int32_t step = 0; step < limit; ++step) {
            time -= ring.interval[static_cast<std::size_t>(slot)];
            control.reviewCount = control.reviewCount + 1;
            slot = PreviousSlot(slot, capacity);
            control.reviewIndex = slot;
            if (start - time >= kBackStepSeconds || control.reviewCount >= limit) {
                break;
            }
        }
    }
    store_.Flags().reviewHold = true;
    control.reviewTime = time;
    ShowElapsed(time);
}

void AcquisitionControl::ViewReview(DataFileKind view, const RingView& ring) {
    // The newest sample is the review position: there is nothing to replay.
    const bool atNewest = !ring.control.running && !store_.Flags().busy &&
                          ring.control.reviewIndex == ring.control.fill.WriteIndex() - 1;
    if (atNewest) {
        store_.Flags().stopRequested = false;
        ShowElapsed(ring.control.totalTime);
        return;
    }
    StartAcquisition(view, AcquisitionMode::Replay, ring);
}

void AcquisitionControl::StartReadAll() {
    AssertMainThread();
    if (store_.Flags().finalStop || link_ == nullptr || !LineFree()) {
        return;
    }
    store_.Flags().refused = false;
    // A stop asked for while no thread ran would end the new one before its first refresh.
    store_.Flags().stopRequested = false;
    StartWorker(threads_.CreateReadAllThread(Line()), ThreadPriority::Highest);
}

void AcquisitionControl::RequestFinalStop() {
    store_.Flags().finalStop = true;
    store_.RequestStop();
}

void AcquisitionControl::ShowElapsed(float seconds) {
    if (elapsed_ != nullptr) {
        elapsed_->ShowElapsedTime(seconds);
    }
}

LineAccess AcquisitionControl::Line() const {
    return link_ != nullptr ? LineAccess(*link_) : LineAccess(store_);
}

bool AcquisitionControl::LineFree() {
    if (store_.Flags().busy) {
        // Another thread still owns the line: its stop request stands, or it would run on and
        // the request waiting for it would wait for ever.
        store_.Flags().refused = true;
        return false;
    }
    return true;
}

void AcquisitionControl::StartWorker(std::unique_ptr<WorkerThread> thread,
                                     ThreadPriority priority) {
    if (!thread) {
        return;
    }
    thread->SetPriority(priority);
    thread->Start();
    thread.release();  // it deletes itself when done
    store_.Flags().busy = true;
}

}  // namespace korvalin
