#pragma once
// What the acquisition keeps between the window, the link and the worker threads: the four data
// sets with their rings, the plot settings and the flags by which the line changes hands. It
// holds no port: demonstration mode loads and saves data here without any link.
//
// Implemented in acquisition_store.cpp.
//
// Who touches what, from which thread, is written beside the data: the sample columns in
// data_sets.h, the rings in ring_control.h, the flags (busy among them) in link_flags.h, the
// plot settings in plot_settings.h. Only the plot scales take a lock (plot_scale.h).
//
// The store lives as long as any thread that may hold references into it, and is never moved.

#include <cstdint>

#include "core/acquisition/data_sets.h"
#include "core/acquisition/link_flags.h"
#include "core/data_files/data_file_kind.h"
#include "core/plots/plot_settings.h"

namespace korvalin {

class AcquisitionStore {
  public:
    AcquisitionStore() = default;
    AcquisitionStore(const AcquisitionStore&) = delete;
    AcquisitionStore& operator=(const AcquisitionStore&) = delete;

    // --- Flags of the hand-over -----------------------------------------------------------
    void RequestStop() { flags_.stopRequested = true; }
    void RequestZero() { flags_.zeroRequested = true; }
    void ClearZero();
    void SetReviewHold(bool hold) { flags_.reviewHold = hold; }
    bool IsBusy() const { return flags_.busy; }
    LinkFlags& Flags() { return flags_; }
    const LinkFlags& Flags() const { return flags_; }
    // The main thread is about to read or write sample columns: no worker may own them now.
    // Checked where assertions are compiled in (debug and sanitizer builds).
    void AssertNoWorkerBusy() const;

    // --- Plot settings --------------------------------------------------------------------
    // Main thread. The scales themselves are set through Plot().strength and Plot().position.
    void SetPlotLengths(std::int32_t pointsToDisplay, std::int32_t strengthSweepPoints,
                        float positionWindow);
    void RestartPlots();
    void MarkPositionReplotted() { plot_.position.RequestRedraw(); }
    PlotSettings& Plot() { return plot_; }
    const PlotSettings& Plot() const { return plot_; }

    // --- Data sets ------------------------------------------------------------------------
    SetupStatusData& SetupStatus() { return setupStatusData_; }
    EncoderSignalData& EncoderSignal() { return encoderSignalData_; }
    SignalStrengthData& SignalStrength() { return signalStrengthData_; }
    PositionVelocityData& PositionVelocity() { return positionVelocityData_; }
    const SetupStatusData& SetupStatus() const { return setupStatusData_; }
    const EncoderSignalData& EncoderSignal() const { return encoderSignalData_; }
    const SignalStrengthData& SignalStrength() const { return signalStrengthData_; }
    const PositionVelocityData& PositionVelocity() const { return positionVelocityData_; }
    RingView Ring(DataFileKind kind);
    // "Clear Data Buffers": the ring forgets its samples; the columns keep their contents.
    void ClearDataSet(DataFileKind kind);

  private:
    LinkFlags flags_;
    PlotSettings plot_;

    SetupStatusData setupStatusData_;
    EncoderSignalData encoderSignalData_;
    SignalStrengthData signalStrengthData_;
    PositionVelocityData positionVelocityData_;
};

}  // namespace korvalin
