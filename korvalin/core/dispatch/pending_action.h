#pragma once
// The commands the dispatcher performs once no acquisition thread owns the serial line. The
// codes are fixed; a code the window does not know is simply not performed.

#include <cstdint>

#include "core/plots/plot_settings_entry.h"

namespace korvalin {

enum class PendingAction : std::uint8_t {
    SetAdaptiveCorrection = 0,
    SetStateFreq = 1,
    SetInterpolation = 2,
    CenterIndex = 3,
    ShowElectronicsInfo = 4,
    SearchElectronics = 5,
    SoftwareReset = 6,
    ZeroHardwareCounter = 7,
    ShowEncoderSignal = 8,
    ShowSignalStrength = 9,
    ShowEncoderPosition = 10,
    ShowStatusAndSetup = 11,
    ApplyPlotSettings = 12,
    OpenEngineering = 13,
    CloseEngineering = 14,
    EngWriteRegister = 15,
    EngWriteStateFreq = 16,
    SaveData = 18,
    StepBack = 19,
    ViewBuffer = 20,
    LoadData = 21,
    StopDisplay = 22,
    ClearBuffers = 23,
};

// The interval each requester gives the dispatcher's timer, in milliseconds.
namespace request_interval {
inline constexpr int kDeviceCommand = 300;
inline constexpr int kSearch = 500;
inline constexpr int kSwitchView = 800;
inline constexpr int kSaveData = 300;
inline constexpr int kStepBack = 200;
inline constexpr int kViewBuffer = 300;
inline constexpr int kLoadData = 300;
inline constexpr int kStopDisplay = 200;
inline constexpr int kClearBuffers = 400;
inline constexpr int kApplyPlotSettings = 400;
inline constexpr int kOpenEngineering = 800;
inline constexpr int kCloseEngineering = 1000;
inline constexpr int kEngineeringWrite = 800;
}  // namespace request_interval

// A request waiting in the dispatcher's one slot: the action, what its requester chose for it
// (taken at request time, so nothing asked in between can change it), and the timer interval.
struct PendingRequest {
    PendingAction action = PendingAction::SetAdaptiveCorrection;
    // The register code of a chosen frequency or index mode, 1 or 0 for adaptive correction on
    // or off, the interpolation register value, the data set to clear, the engineering
    // window's register word or frequency/state value.
    std::int32_t argument = 0;
    int intervalMs = 0;
    // ApplyPlotSettings: the entry the dialog accepted, with the view it was accepted in.
    PlotSettingsEntry plot{};

    bool operator==(const PendingRequest&) const = default;
};

// What the engineering window itself requests while it is open.
constexpr bool FromEngineeringWindow(PendingAction action) {
    return action == PendingAction::EngWriteRegister ||
           action == PendingAction::EngWriteStateFreq ||
           action == PendingAction::SetInterpolation || action == PendingAction::CloseEngineering;
}

constexpr bool IsViewSwitch(PendingAction action) {
    return action == PendingAction::ShowEncoderSignal ||
           action == PendingAction::ShowSignalStrength ||
           action == PendingAction::ShowEncoderPosition ||
           action == PendingAction::ShowStatusAndSetup;
}

}  // namespace korvalin
