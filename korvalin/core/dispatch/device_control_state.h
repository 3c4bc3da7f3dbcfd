#pragma once
// Which device controls of the main window are enabled and shown, and the captions that the view
// and the model give them: one decision from the window's state, which the window writes to its
// widgets. A state that no rule sets stays as it is. An operation that holds a control for its
// own duration sets it itself: Set Frequency stays off while the index centres and comes back
// when a view starts, and a loaded file offers Stop, Back and View also in demonstration mode.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/dispatch/dispatcher.h"
#include "core/views/main_view.h"

namespace korvalin {

// The device controls and their menu twins, by the form's object names.
enum class DeviceControl : std::uint8_t {
    // The left column, whose buttons take the roles of the view on screen.
    CenterIndexButton,
    SetInterpolationButton,
    SetFrequencyButton,
    // The plot view buttons and the acquisition bar.
    EncoderSignalButton,
    SignalStrengthButton,
    PositionButton,
    AcquireButton,
    StopButton,
    ReviewButton,
    FastButton,
    // The status view's blocks; FrequencyText is the label beside the frequency readout.
    ResetAlarmsButton,
    AlarmHistoryButton,
    ResetPositionButton,
    FrequencyText,
    // The plot views' choice list.
    PlotTypeGroup,
    // The menu items.
    Savedata1,
    Mainwindow1,
    Lissajous1,
    SignalMonitor1,
    EncoderPositionPlot1,
    Engineering1,
    Resetalarms1,
    Korvalinversion1,
    Interpolation1,
    Bandwidth1,
    Encoder1,
    EngineeringDisplay1,
    AdaptiveGainandOffset1,
    ResetDataBuffers1,
    LocateIndex1,
    ResetPosition1,
    Zeroposition1,
    SoftwareSystemReset1,
};

inline constexpr std::size_t kDeviceControlCount =
    static_cast<std::size_t>(DeviceControl::SoftwareSystemReset1) + 1;

// How far the view switch that holds the view controls off has come.
enum class ViewSwitch : std::uint8_t {
    None,      // no switch holds them
    Waiting,   // requested or starting: its view is not laid out yet
    Settling,  // its view is laid out; they come back after the settle pause
};

struct DeviceControlInputs {
    std::uint8_t model = 0;  // the electronics type code
    // The frequency/state register as the link last read it; none without a link.
    std::optional<std::int32_t> stateFreq;
    MainView view = MainView::StatusAndSetup;  // the data view whose layout is on screen
    bool demoMode = false;
    bool closing = false;   // the exit is confirmed
    bool portOpen = false;  // the link's port is open
    ViewSwitch viewSwitch = ViewSwitch::None;
};

// What the rules set on one control; empty where none applies.
struct ControlState {
    std::optional<bool> enabled;
    std::optional<bool> visible;
    std::optional<std::string_view> caption;

    bool operator==(const ControlState&) const = default;
};

class DeviceControlStates {
  public:
    ControlState& operator[](DeviceControl control) { return states_[Slot(control)]; }
    const ControlState& operator[](DeviceControl control) const { return states_[Slot(control)]; }

    bool operator==(const DeviceControlStates&) const = default;

  private:
    static constexpr std::size_t Slot(DeviceControl control) {
        return static_cast<std::size_t>(control);
    }

    std::array<ControlState, kDeviceControlCount> states_{};
};

DeviceControlStates DecideDeviceControls(const DeviceControlInputs& inputs);

// An index-mode model in an index mode other than 0 ("no change to the position word") moves the
// position word at the index: the software zero goes, and Reset Position is off.
bool IndexModeDropsSoftwareZero(int typeCode, std::int32_t stateFreq);

// The phase of the switch while the window holds the view controls off (`controlsOff`, as it
// last applied the dispatcher's DisableControls and EnableControls): a switch that waits in the
// slot or for its start has not laid out its view yet.
ViewSwitch ViewSwitchOf(bool controlsOff, const DispatcherState& dispatcher);

}  // namespace korvalin
