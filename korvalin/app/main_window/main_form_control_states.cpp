// Which device controls are enabled and shown: the core decides from the window's state, and
// every place that changes what the decision depends on writes it here.

#include "commands/view_commands.h"
#include "core/dispatch/device_control_state.h"
#include "main_window/main_form.h"

namespace korvalin {

void TMainForm::RefreshControlStates(ControlWrites writes) {
    deviceControls_.Show(DecideDeviceControls(ControlInputs()), writes);
}

DeviceControlInputs TMainForm::ControlInputs() const {
    DeviceControlInputs inputs;
    inputs.model = instrument_.ElectronicsType();
    inputs.stateFreq = instrument_.StateFreq();
    inputs.view = laidOutView_;
    inputs.demoMode = instrument_.Dispatch().DemoMode();
    inputs.closing = instrument_.Dispatch().Closing();
    inputs.portOpen = instrument_.Link() != nullptr && instrument_.Link()->PortOpen();
    inputs.viewSwitch =
        ViewSwitchOf(viewCommands_->ViewControlsOff(), instrument_.Dispatch().State());
    return inputs;
}

}  // namespace korvalin
