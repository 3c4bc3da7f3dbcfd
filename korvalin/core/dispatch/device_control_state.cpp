#include "core/dispatch/device_control_state.h"

#include <span>

#include "core/dispatch/pending_action.h"
#include "core/electronics/electronics_type.h"

namespace korvalin {
namespace {

// The low four bits of the frequency/state register: the index mode of the index-mode models.
constexpr std::int32_t kIndexModeRegisterBits = 0x0F;

// The controls a view switch holds off until it has settled.
constexpr DeviceControl kViewControls[] = {
    DeviceControl::SetFrequencyButton,   DeviceControl::EncoderSignalButton,
    DeviceControl::SignalStrengthButton, DeviceControl::PositionButton,
    DeviceControl::AcquireButton,        DeviceControl::StopButton,
    DeviceControl::ReviewButton,         DeviceControl::FastButton,
    DeviceControl::CenterIndexButton,    DeviceControl::SetInterpolationButton,
    DeviceControl::ResetAlarmsButton,    DeviceControl::AlarmHistoryButton,
    DeviceControl::Mainwindow1,          DeviceControl::Lissajous1,
    DeviceControl::SignalMonitor1,       DeviceControl::EncoderPositionPlot1,
    DeviceControl::Engineering1,
};

// The Status and Setup view's commands that the menus offer too.
constexpr DeviceControl kStatusViewCommands[] = {
    DeviceControl::Resetalarms1,   DeviceControl::Korvalinversion1,
    DeviceControl::Interpolation1, DeviceControl::Bandwidth1,
    DeviceControl::Encoder1,       DeviceControl::AdaptiveGainandOffset1,
    DeviceControl::LocateIndex1,   DeviceControl::ResetPosition1,
    DeviceControl::Zeroposition1,
};

constexpr DeviceControl kInterpolationCommands[] = {DeviceControl::SetInterpolationButton,
                                                    DeviceControl::Interpolation1};
constexpr DeviceControl kResetPositionCommands[] = {DeviceControl::ResetPositionButton,
                                                    DeviceControl::ResetPosition1};

using ControlRule = void (*)(const DeviceControlInputs&, DeviceControlStates&);

void DisableAll(DeviceControlStates& states, std::span<const DeviceControl> controls) {
    for (const DeviceControl control : controls) {
        states[control].enabled = false;
    }
}

bool InStatusView(const DeviceControlInputs& in) {
    return in.view == MainView::StatusAndSetup;
}

// Every command acts on the electronics or on their data: all are on in live operation (and
// before the first search), all off in demonstration mode. FrequencyText is no command.
void ModeRule(const DeviceControlInputs& in, DeviceControlStates& states) {
    for (std::size_t i = 0; i < kDeviceControlCount; ++i) {
        const auto control = static_cast<DeviceControl>(i);
        if (control != DeviceControl::FrequencyText) {
            states[control].enabled = !in.demoMode;
        }
    }
}

// A view switch holds the view controls off until it has settled.
void ViewSwitchRule(const DeviceControlInputs& in, DeviceControlStates& states) {
    if (in.viewSwitch != ViewSwitch::None) {
        DisableAll(states, kViewControls);
    }
}

// The status view's commands talk to the electronics, which must be within reach; no plot view
// offers them.
void StatusViewCommandsRule(const DeviceControlInputs& in, DeviceControlStates& states) {
    const bool reachable = in.portOpen && !in.demoMode && !in.closing;
    if (!InStatusView(in) || !reachable) {
        DisableAll(states, kStatusViewCommands);
    }
}

// The left column's buttons are the status view's setting commands, or a plot view's Save
// Data, Plot Settings and Back To Main.
void LeftColumnRule(const DeviceControlInputs& in, DeviceControlStates& states) {
    using enum DeviceControl;
    if (InStatusView(in)) {
        states[CenterIndexButton].caption = "Center Index";
        states[SetInterpolationButton].caption = "Set Interpolation";
    } else {
        states[CenterIndexButton].caption = "Save Data";
        states[SetInterpolationButton].caption = "Plot Settings";
        states[SetFrequencyButton].caption = "Back To Main";
    }
}

// The frequency/state register holds the maximum output frequency, or on the index-mode models
// the index mode: the status view's command and label say which. The plot views keep the menu
// item's text, as they disable it.
void FrequencyOrIndexModeRule(const DeviceControlInputs& in, DeviceControlStates& states) {
    using enum DeviceControl;
    if (!InStatusView(in)) {
        return;
    }
    const bool indexMode = IsIndexModeModel(in.model);
    states[SetFrequencyButton].caption = indexMode ? "Set Index Mode" : "Set Frequency";
    states[Bandwidth1].caption = indexMode ? "Set Index Mode..." : "Output &Frequency...";
    states[FrequencyText].caption = indexMode ? "Index Mode" : "Frequency";
}

// The index-mode models have no interpolation to set: the status view hides its button.
void InterpolationRule(const DeviceControlInputs& in, DeviceControlStates& states) {
    if (!InStatusView(in)) {
        return;
    }
    const bool none = IsIndexModeModel(in.model);
    states[DeviceControl::SetInterpolationButton].visible = !none;
    if (none) {
        DisableAll(states, kInterpolationCommands);
    }
}

// Plot Settings shows in every plot view and is back as soon as the view is laid out, while the
// other view controls wait for the switch to settle. Demonstration mode neither shows nor hides
// it.
void PlotSettingsRule(const DeviceControlInputs& in, DeviceControlStates& states) {
    if (InStatusView(in) || in.demoMode) {
        return;
    }
    ControlState& plotSettings = states[DeviceControl::SetInterpolationButton];
    plotSettings.visible = true;
    plotSettings.enabled = in.viewSwitch != ViewSwitch::Waiting;
}

// A software zero does not hold in an index mode. Without a register to judge by (before the
// first search, during one) the Reset button keeps the state it has.
void ResetPositionRule(const DeviceControlInputs& in, DeviceControlStates& states) {
    if (!in.stateFreq) {
        if (!in.demoMode) {
            states[DeviceControl::ResetPositionButton].enabled.reset();
        }
        return;
    }
    if (IndexModeDropsSoftwareZero(in.model, *in.stateFreq)) {
        DisableAll(states, kResetPositionCommands);
    }
}

// In this order: the mode sets every command, the rules after it narrow that down, and Plot
// Settings takes its own state in the plot views.
constexpr ControlRule kRules[] = {
    ModeRule,         ViewSwitchRule,           StatusViewCommandsRule,
    LeftColumnRule,   FrequencyOrIndexModeRule, InterpolationRule,
    PlotSettingsRule, ResetPositionRule,
};

}  // namespace

DeviceControlStates DecideDeviceControls(const DeviceControlInputs& inputs) {
    DeviceControlStates states;
    for (const ControlRule rule : kRules) {
        rule(inputs, states);
    }
    return states;
}

bool IndexModeDropsSoftwareZero(int typeCode, std::int32_t stateFreq) {
    return IsIndexModeModel(typeCode) && (stateFreq & kIndexModeRegisterBits) != 0;
}

ViewSwitch ViewSwitchOf(bool controlsOff, const DispatcherState& dispatcher) {
    if (!controlsOff) {
        return ViewSwitch::None;
    }
    const bool waiting = dispatcher.awaitingStart.has_value() ||
                         (dispatcher.pending && IsViewSwitch(dispatcher.pending->action));
    return waiting ? ViewSwitch::Waiting : ViewSwitch::Settling;
}

}  // namespace korvalin
