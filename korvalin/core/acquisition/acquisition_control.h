#pragma once
// The hand-over of the serial line between the main thread and the acquisition threads: starts,
// stops and positions the acquisition of one view's data set, starts the engineering display's
// reads, and the final stop. It needs the store and the thread table, and the connected link
// only for a live start, so saving, replaying and the plot settings work before any electronics
// were found.
//
// Main thread only. A start while another thread still owns the line is refused (`refused`):
// the termination handler that would free the line runs on this very thread, so waiting could
// never end.

#include <memory>

#include "core/acquisition/acquisition_action.h"
#include "core/acquisition/acquisition_store.h"
#include "core/acquisition/acquisition_threads.h"
#include "core/acquisition/line_access.h"
#include "core/data_files/data_file_kind.h"
#include "core/threads/worker_thread.h"
#include "core/views/status/status_display.h"

namespace korvalin {

class ElectronicsLink;

class AcquisitionControl {
  public:
    // Both must outlive this object and its threads.
    AcquisitionControl(AcquisitionStore& store, AcquisitionThreadFactory& threads);
    AcquisitionControl(const AcquisitionControl&) = delete;
    AcquisitionControl& operator=(const AcquisitionControl&) = delete;

    // The connected electronics that live starts read, or none (demonstration mode, replay
    // only). The link must outlive every thread started on it.
    void SetLink(ElectronicsLink* link) { link_ = link; }
    ElectronicsLink* Link() const { return link_; }
    // Where a stop, Back or View shows the review time; none shows nothing. It must outlive
    // this object.
    void ShowElapsedOn(ElapsedTimeDisplay* elapsed) { elapsed_ = elapsed; }

    void ControlAcquisition(DataFileKind view, AcquisitionAction action);
    // The engineering display's reads, at the highest priority; nothing without a link.
    void StartReadAll();
    // The program is ending: the running thread is asked to stop, and from now on nothing
    // starts and the stop request is never cleared.
    void RequestFinalStop();

  private:
    void StopAcquisition(const RingView& ring);
    void StartAcquisition(DataFileKind view, AcquisitionMode mode, const RingView& ring);
    void StepBack(const RingView& ring);
    void ViewReview(DataFileKind view, const RingView& ring);
    // The line for a new thread: the link's, or the store's alone.
    LineAccess Line() const;
    // False, with `refused` raised, while another thread owns the line.
    bool LineFree();
    void ShowElapsed(float seconds);
    // Hands the line to `thread`, which then deletes itself when done. Nothing without one.
    void StartWorker(std::unique_ptr<WorkerThread> thread, ThreadPriority priority);

    AcquisitionStore& store_;
    AcquisitionThreadFactory& threads_;
    ElapsedTimeDisplay* elapsed_ = nullptr;
    ElectronicsLink* link_ = nullptr;
};

}  // namespace korvalin
