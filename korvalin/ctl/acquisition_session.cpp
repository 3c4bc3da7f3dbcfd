#include "acquisition_session.h"

#include "core/plots/plot_threads.h"
#include "core/settings/settings.h"
#include "core/threads/worker_thread.h"
#include "core/views/status/main_thread.h"

namespace korvalin::ctl {
namespace {

// How often new samples are handed on: far within the time the smallest ring takes to fill.
constexpr std::chrono::milliseconds kDrainPeriod{20};
constexpr std::chrono::seconds kStopTimeout{10};

}  // namespace

AcquisitionSession::AcquisitionSession(Instrument& instrument, StatusDisplay& status)
    : instrument_(instrument) {
    AcquisitionThreadTable& threads = instrument_.Threads();
    threads.Set(DataFileKind::SetupStatus,
                [this, &status](AcquisitionMode mode, const LineAccess& line) {
                    return std::make_unique<MainThread>(line, mode, hop_, status, *this);
                });
    RegisterPlotThreads(threads, hop_, signalPlot_, strengthPlot_, positionPlot_, *this,
                        DefaultClock());
    // The plots' lengths of a new user's settings.
    instrument_.UsePlotLengths(Settings{});
    instrument_.ShowElapsedOn(&elapsed_);
}

AcquisitionSession::~AcquisitionSession() {
    // Run stops its thread itself, but an exception from the sink skips that step and can leave
    // the store busy here.
    if (instrument_.Store().IsBusy()) {
        instrument_.RequestFinalStop();
        hop_.PumpUntil([this] { return !instrument_.Store().IsBusy(); }, kStopTimeout);
    }
    hop_.Shutdown();
    WorkerThread::WaitUntilAllEnded(kStopTimeout);
    // The creators hold this session's displays and hop.
    for (const DataFileKind kind : kDataFileKinds) {
        instrument_.Threads().Set(kind, {});
    }
    instrument_.ShowElapsedOn(nullptr);
}

bool AcquisitionSession::Run(DataFileKind view, std::chrono::milliseconds duration,
                             const SampleSink& sink, const Done& done) {
    const RingView ring = instrument_.Store().Ring(view);
    RingCursor cursor;
    cursor.Start(ring);
    const auto deadline = std::chrono::steady_clock::now() + duration;
    const auto finished = [&] {
        return failed_ || std::chrono::steady_clock::now() >= deadline || (done && done());
    };
    instrument_.Acquisition().ControlAcquisition(view, AcquisitionAction::Acquire);
    while (!finished()) {
        hop_.PumpUntil(finished, kDrainPeriod);
        Drain(ring, cursor, sink);
    }
    StopAndWait(view);
    Drain(ring, cursor, sink);
    return !failed_;
}

void AcquisitionSession::Drain(const RingView& ring, RingCursor& cursor, const SampleSink& sink) {
    cursor.Take(ring, batch_);
    if (!batch_.empty()) {
        sink(batch_);
    }
}

void AcquisitionSession::StopAndWait(DataFileKind view) {
    instrument_.Acquisition().ControlAcquisition(view, AcquisitionAction::Stop);
    hop_.PumpUntil([this] { return !instrument_.Store().IsBusy(); }, kStopTimeout);
    WorkerThread::WaitUntilAllEnded(kStopTimeout);
}

}  // namespace korvalin::ctl
