/*
 * Changes the flags and plot settings that the acquisition and the plots share, and hands out the
 * ring of each data set. The scale methods draw nothing themselves: they store the values and
 * raise rescale flags for the drawing code to find.
 */
#include "korvalin/acquisition_store.h"

#include <cassert>

namespace korvalin {

void AcquisitionStore::ClearZero() {
    flags_.zeroRequested = false;
    flags_.zeroOffset = 0;
}

void AcquisitionStore::AssertNoWorkerBusy() const {
    // With NDEBUG defined this check compiles to nothing, so it cannot replace a test of busy at
    // run time.
    assert(!flags_.busy && "a worker owns the sample columns");
}

void AcquisitionStore::SetPlotLengths(std::int32_t pointsToDisplay,
                                      std::int32_t strengthSweepPoints, float positionWindow) {
    plot_.pointsToDisplay = pointsToDisplay;
    plot_.strengthSweepPoints = strengthSweepPoints;
    plot_.positionWindow = positionWindow;
}

void AcquisitionStore::RestartPlots() {
    // Only the rescale flags are raised; a manual scale stays manual with its limits.
    plot_.strengthRescale = true;
    plot_.positionRescale = true;
}

void AcquisitionStore::SetStrengthScale(std::int32_t min, std::int32_t max) {
    plot_.strengthMin = min;
    plot_.strengthMax = max;
    plot_.strengthManual = true;
    plot_.strengthRescale = true;
}

void AcquisitionStore::SetStrengthAutoScale() {
    // The old limits are left in place, so GetStrengthScale goes on returning them until they are
    // overwritten.
    plot_.strengthManual = false;
    plot_.strengthRescale = true;
}

void AcquisitionStore::GetStrengthScale(std::int32_t& min, std::int32_t& max) const {
    min = plot_.strengthMin;
    max = plot_.strengthMax;
}

void AcquisitionStore::SetPositionScale(std::int32_t posMin, std::int32_t posMax, float velMin,
                                        float velMax) {
    plot_.positionMin = posMin;
    plot_.positionMax = posMax;
    plot_.velocityMin = velMin;
    plot_.velocityMax = velMax;
    plot_.positionManual = true;
    plot_.positionRescale = true;
    // Manual limits also ask for a redraw, which SetPositionAutoScale does not.
    plot_.positionRedraw = true;
}

void AcquisitionStore::SetPositionAutoScale() {
    plot_.positionManual = false;
    plot_.positionRescale = true;
}

void AcquisitionStore::GetPositionScale(std::int32_t& posMin, std::int32_t& posMax, float& velMin,
                                        float& velMax) const {
    posMin = plot_.positionMin;
    posMax = plot_.positionMax;
    velMin = plot_.velocityMin;
    velMax = plot_.velocityMax;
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
            break;
    }
    // Reached for PositionVelocity and for any value outside the enumeration, so a ring is
    // returned in every case.
    return RingOf(positionVelocityData_);
}

void AcquisitionStore::ClearDataSet(DataFileKind kind) {
    // ClearRing receives the control part only, not the sample columns.
    ClearRing(Ring(kind).control);
}

}  // namespace korvalin
