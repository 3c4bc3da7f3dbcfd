/*
 * Resets the zero request, passes plot settings and rescale requests on, and maps a data kind to
 * its ring, the path by which clearing a data set also reaches it.
 */
#include "core/acquisition/acquisition_store.h"

#include <cassert>

#include "core/threads/main_thread_check.h"

namespace korvalin {

// Drops the offset along with the pending request, so positions are no longer shifted by an
// earlier zero.
void AcquisitionStore::ClearZero() {
    flags_.zeroRequested = false;
    flags_.zeroOffset = 0;
}

void AcquisitionStore::AssertNoWorkerBusy() const {
    AssertMainThread();
    assert(!flags_.busy && "a worker owns the sample columns");
}

void AcquisitionStore::SetPlotLengths(std::int32_t pointsToDisplay,
                                      std::int32_t strengthSweepPoints, float positionWindow) {
    plot_.pointsToDisplay = pointsToDisplay;
    plot_.strengthSweepPoints = strengthSweepPoints;
    plot_.positionWindow = positionWindow;
}

// Only raises requests on the two scales; the lengths set by SetPlotLengths stay.
void AcquisitionStore::RestartPlots() {
    plot_.strength.RequestRescale();
    plot_.position.RequestRescale();
}

RingView AcquisitionStore::Ring(DataFileKind kind) {
    switch (kind) {
        case DataFileKind::SetupStatus:
            return RingOf(setupStatusData_);
        case DataFileKind::EncoderSignal:
            return RingOf(encoderSignalData_);
        case DataFileKind::SignalStrength:
            return RingOf(signalStrengthData_);
        case DataFileKind::PositionVelocity:
            // Leaves the switch for the final return, so a value outside the enum also gets this
            // ring.
            break;
    }
    return RingOf(positionVelocityData_);
}

void AcquisitionStore::ClearDataSet(DataFileKind kind) {
    ClearRing(Ring(kind).control);
}

}  // namespace korvalin
