#pragma once
// A view's acquisition thread run live without a window: the thread the window would start,
// started and stopped through the instrument's acquisition control, with this thread as its "main
// thread". Each sample it stores is handed on, oldest first, while it runs.

#include <chrono>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "core/acquisition/acquisition_threads.h"
#include "core/acquisition/recovery_prompt.h"
#include "core/acquisition/ring_cursor.h"
#include "core/data_files/data_file_kind.h"
#include "core/instrument/instrument.h"
#include "core/threads/queued_main_thread_hop.h"
#include "core/views/silent_displays.h"

namespace korvalin::ctl {

class AcquisitionSession final : public RecoveryPrompt {
  public:
    // `status` receives the Status and Setup thread's display updates; it and the instrument
    // must outlive the session, which registers the views' threads with the instrument.
    AcquisitionSession(Instrument& instrument, StatusDisplay& status);
    ~AcquisitionSession() override;
    AcquisitionSession(const AcquisitionSession&) = delete;
    AcquisitionSession& operator=(const AcquisitionSession&) = delete;

    // The slots a look at the ring found new, oldest first; never empty.
    using SampleSink = std::function<void(std::span<const std::int32_t> slots)>;
    using Done = std::function<bool()>;

    // Acquires the view's data set for `duration` or until `done` holds, handing the new slots
    // to `sink` batch by batch, then stops the thread and hands on the last samples. False when
    // the thread gave up on the electronics (the window would ask how to reconnect).
    bool Run(DataFileKind view, std::chrono::milliseconds duration, const SampleSink& sink,
             const Done& done = {});

    // The threads' way of giving up on the electronics: the run ends as failed.
    void RecoverCommunication() override { failed_ = true; }

  private:
    void Drain(const RingView& ring, RingCursor& cursor, const SampleSink& sink);
    void StopAndWait(DataFileKind view);

    Instrument& instrument_;
    QueuedMainThreadHop hop_;
    SilentSignalPlot signalPlot_;
    SilentStrengthPlot strengthPlot_;
    SilentPositionPlot positionPlot_;
    SilentElapsedTime elapsed_;
    std::vector<std::int32_t> batch_;
    bool failed_ = false;
};

}  // namespace korvalin::ctl
