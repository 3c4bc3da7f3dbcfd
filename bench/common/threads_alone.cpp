/*
 * Runs one acquisition thread at a time against real electronics, with silent displays, and
 * measures what it stores and costs. The constructor registers a thread creator per data kind,
 * Connect must then find the electronics, and Run starts a view's thread through the instrument
 * and pumps the hop on the calling thread until time is up. The threads, the hop and the displays
 * share this object, so teardown stops and awaits the threads before the port closes.
 */
#include "threads_alone.h"

#include <chrono>
#include <memory>

#include "core/acquisition/acquisition_threads.h"
#include "core/acquisition/data_sets.h"
#include "core/views/encoder_signal/lissajous_thread.h"
#include "core/views/position/position_thread.h"
#include "core/views/signal_strength/signal_strength_thread.h"
#include "core/views/status/main_thread.h"
#include "process_figures.h"

namespace korvalin::bench {

namespace {

using SteadyTime = std::chrono::steady_clock;
using testing_support::ProcessCpuSeconds;

// A thread asked to stop ends within a transaction's time-outs.
constexpr auto kStopTimeout = std::chrono::seconds(10);

}  // namespace

ThreadsAlone::ThreadsAlone() {
    Clock& clock = DefaultClock();
    AcquisitionThreadTable& threads = instrument_.Threads();
    // displays_ is passed twice because it serves as both status display and recovery prompt. The
    // creators refer to hop_ and displays_, which are declared before instrument_ and so are
    // destroyed after it.
    threads.Set(DataFileKind::SetupStatus,
                [this, &clock](AcquisitionMode mode,
                               const LineAccess& line) -> std::unique_ptr<WorkerThread> {
                    return std::make_unique<MainThread>(line, mode, hop_, displays_, displays_,
                                                        clock);
                });
    threads.Set(DataFileKind::EncoderSignal,
                LissajousThread::Creator(hop_, displays_.signalPlot, displays_, clock));
    threads.Set(DataFileKind::SignalStrength,
                SignalStrengthThread::Creator(hop_, displays_.strengthPlot, displays_, clock));
    threads.Set(DataFileKind::PositionVelocity,
                PositionThread::Creator(hop_, displays_.positionPlot, displays_, clock));
}

ThreadsAlone::~ThreadsAlone() {
    // The stop request goes first so that the threads can wind down while the port is still open;
    // from here on nobody pumps the hop.
    instrument_.Store().RequestStop();
    hop_.Shutdown();
    WorkerThread::WaitUntilAllEnded(kStopTimeout);
    instrument_.Disconnect();
}

bool ThreadsAlone::Connect(int com) {
    std::string found;
    if (!instrument_.IdentifyOn(com, found)) {
        return false;
    }
    instrument_.ShowElapsedOn(&displays_);
    return true;
}

ThreadAloneRun ThreadsAlone::Run(DataFileKind view, double seconds) {
    AcquisitionStore& store = instrument_.Store();
    store.ClearDataSet(view);
    const double cpuBefore = ProcessCpuSeconds();
    const auto began = SteadyTime::now();
    const auto length =
        std::chrono::duration_cast<SteadyTime::duration>(std::chrono::duration<double>(seconds));

    instrument_.Acquisition().ControlAcquisition(view, AcquisitionAction::Acquire);
    // Ends early when the store goes idle, so run.seconds is measured, not copied from the
    // request. A 2 s run gives the pump at most 12 s.
    hop_.PumpUntil([&] { return SteadyTime::now() - began >= length || !store.IsBusy(); },
                   std::chrono::duration_cast<std::chrono::milliseconds>(length) + kStopTimeout);
    ThreadAloneRun run;
    // Both figures are taken before the stop request, which keeps the winding-down time out of
    // them.
    run.cpuSeconds = ProcessCpuSeconds() - cpuBefore;
    run.seconds = std::chrono::duration<double>(SteadyTime::now() - began).count();
    instrument_.Acquisition().ControlAcquisition(view, AcquisitionAction::Stop);
    run.stopped = hop_.PumpUntil([&] { return !store.IsBusy(); }, kStopTimeout) &&
                  WorkerThread::WaitUntilAllEnded(kStopTimeout);
    const RingView ring = store.Ring(view);
    run.samples = StoredCount(ring.control.fill.Load(), ring.Capacity());
    return run;
}

}  // namespace korvalin::bench
