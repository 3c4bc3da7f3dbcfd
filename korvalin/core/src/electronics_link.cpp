#include "korvalin/electronics_link.h"

namespace korvalin {

ElectronicsLink::ElectronicsLink(std::int32_t portNumber, SettingsDisplay& display, Clock& clock)
    : portNumber_(portNumber), display_(display), clock_(clock) {}

void ElectronicsLink::Wait(int milliseconds) {
    clock_.SleepFor(std::chrono::milliseconds(milliseconds));
}

void ElectronicsLink::RequestFinalStop() {
    finalStop_ = true;
    RequestStop();
}

void ElectronicsLink::ClearZero() {
    flags_.zeroRequested = false;
    flags_.zeroOffset = 0;
}

void ElectronicsLink::SetPlotLengths(std::int32_t pointsToDisplay, std::int32_t strengthSweepPoints,
                                     float positionWindow) {
    plot_.pointsToDisplay = pointsToDisplay;
    plot_.strengthSweepPoints = strengthSweepPoints;
    plot_.positionWindow = positionWindow;
}

void ElectronicsLink::RestartPlots() {
    plot_.strengthRescale = true;
    plot_.positionRescale = true;
}

void ElectronicsLink::SetStrengthScale(std::int32_t min, std::int32_t max) {
    plot_.strengthMin = min;
    plot_.strengthMax = max;
    plot_.strengthManual = true;
    plot_.strengthRescale = true;
}

void ElectronicsLink::SetStrengthAutoScale() {
    plot_.strengthManual = false;
    plot_.strengthRescale = true;
}

void ElectronicsLink::GetStrengthScale(std::int32_t& min, std::int32_t& max) const {
    min = plot_.strengthMin;
    max = plot_.strengthMax;
}

void ElectronicsLink::SetPositionScale(std::int32_t posMin, std::int32_t posMax, float velMin,
                                       float velMax) {
    plot_.positionMin = posMin;
    plot_.positionMax = posMax;
    plot_.velocityMin = velMin;
    plot_.velocityMax = velMax;
    plot_.positionManual = true;
    plot_.positionRescale = true;
    plot_.positionRedraw = true;
}

void ElectronicsLink::SetPositionAutoScale() {
    plot_.positionManual = false;
    plot_.positionRescale = true;
}

void ElectronicsLink::GetPositionScale(std::int32_t& posMin, std::int32_t& posMax, float& velMin,
                                       float& velMax) const {
    posMin = plot_.positionMin;
    posMax = plot_.positionMax;
    velMin = plot_.velocityMin;
    velMax = plot_.velocityMax;
}

}  // namespace korvalin
