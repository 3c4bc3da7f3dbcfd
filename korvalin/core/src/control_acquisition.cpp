// The per-view acquisition control: the same steps for every data set, parameterised by its
// ring; only the thread and its priority differ per view.

#include <algorithm>

#include "korvalin/acquisition_threads.h"
#include "korvalin/electronics_link.h"
#include "korvalin/main_thread_check.h"
#include "korvalin/status_display.h"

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

void ElectronicsLink::AttachAcquisition(AcquisitionThreadFactory& threads,
                                        ElapsedTimeDisplay& elapsed) {
    threads_ = &threads;
    elapsed_ = &elapsed;
}

void ElectronicsLink::ControlAcquisition(DataFileKind view, AcquisitionAction action) {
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

void ElectronicsLink::StopAcquisition(const RingView& ring) {
    store_.Flags().stopRequested = true;
    std::int32_t slot = 0;
    const float time = ReviewTimeAt(ring, slot);
    if (elapsed_ != nullptr) {
        elapsed_->ShowElapsedTime(time);
    }
}

// Starts the view's thread unless one runs already; another view's thread still owning the
// line refuses the start, and the dispatcher undoes the view switch.
void ElectronicsLink::StartAcquisition(DataFileKind view, AcquisitionMode mode,
                                       const RingView& ring) {
    if (ring.control.running) {
        store_.Flags().stopRequested = false;  // the view's own thread goes on
        return;
    }
    if (store_.Flags().busy) {
        // Another view's thread still owns the line: its stop request stands, or it would run
        // on and the request waiting for it would wait for ever.
        store_.Flags().refused = true;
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
    }
    if (threads_ == nullptr) {
        return;
    }
    std::unique_ptr<WorkerThread> thread = threads_->CreateAcquisitionThread(view, mode, *this);
    if (!thread) {
        return;
    }
    thread->SetPriority(AcquisitionPriority(view, mode));
    thread->Start();
    thread.release();  // it deletes itself when done
    store_.Flags().busy = true;
}

void ElectronicsLink::StepBack(const RingView& ring) {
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
    if (elapsed_ != nullptr) {
        elapsed_->ShowElapsedTime(time);
    }
}

void ElectronicsLink::ViewReview(DataFileKind view, const RingView& ring) {
    // The newest sample is the review position: there is nothing to replay.
    const bool atNewest = !ring.control.running && !store_.Flags().busy &&
                          ring.control.reviewIndex == ring.control.fill.WriteIndex() - 1;
    if (atNewest) {
        store_.Flags().stopRequested = false;
        if (elapsed_ != nullptr) {
            elapsed_->ShowElapsedTime(ring.control.totalTime);
        }
        return;
    }
    StartAcquisition(view, AcquisitionMode::Replay, ring);
}

}  // namespace korvalin
