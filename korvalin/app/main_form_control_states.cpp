// Which device controls are enabled and shown: the core decides from the window's state, and
// every place that changes what the decision depends on writes it here. The software zero of
// the index modes goes where a mode is set or found.

#include "korvalin/device_control_state.h"
#include "main_form.h"

namespace korvalin {

void TMainForm::ApplyControlStates(ControlWrites writes) {
    deviceControls_.Show(DecideDeviceControls(ControlInputs()), writes);
}

DeviceControlInputs TMainForm::ControlInputs() const {
    DeviceControlInputs inputs;
    inputs.model = electronicsType_;
    inputs.stateFreq = ReportedStateFreq();
    inputs.view = laidOutView_;
    inputs.demoMode = dispatcher_.DemoMode();
    inputs.closing = dispatcher_.Closing();
    inputs.portOpen = link_ && link_->PortOpen();
    inputs.viewSwitch = ViewSwitchOf(viewControlsOff_, dispatcher_.State());
    return inputs;
}

std::optional<std::int32_t> TMainForm::ReportedStateFreq() const {
    if (link_) {
        return link_->StateFreq();
    }
    return std::nullopt;
}

void TMainForm::ApplyIndexModeRule(std::optional<std::int32_t> stateFreq) {
    if (stateFreq && IndexModeDropsSoftwareZero(electronicsType_, *stateFreq)) {
        store_->ClearZero();
    }
}

}  // namespace korvalin
