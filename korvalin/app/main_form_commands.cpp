// The window's side of the device commands: the commands themselves live in
// DeviceSettingCommands; the window routes the view's shared button and pulses the ports in
// demonstration mode.

#include <QAction>
#include <QTimer>
#include <QToolButton>

#include "bvcmds.h"
#include "device_setting_commands.h"
#include "hardware_reset.h"
#include "korvalin/device_command_texts.h"
#include "korvalin/electronics_info.h"
#include "korvalin/electronics_type.h"
#include "korvalin/interpolation_entry.h"
#include "korvalin/setting_choices.h"
#include "main_form.h"
#include "plot_commands.h"
#include "qt_text.h"
#include "startup_form.h"
#include "status_panel.h"
#include "ui_TMainForm.h"

namespace korvalin {

void TMainForm::ConnectDeviceCommands() {
    devices_ = new DeviceSettingCommands(*this, *ui_, instrument_, *prompts_, *this, *status_);
    connect(ui_->SetInterpolationButton, &QToolButton::clicked, this,
            &TMainForm::SetInterpolationButtonClick);
    connect(ui_->HardwareReset1, &QAction::triggered, this, &TMainForm::HardwareReset1Click);
}

bool TMainForm::DeviceReachable() const {
    return !instrument_.Dispatch().Closing() && !instrument_.Dispatch().DemoMode() &&
           instrument_.Link() && instrument_.Link()->PortOpen();
}

// "Plot Settings" in a plot view.
void TMainForm::SetInterpolationButtonClick() {
    switch (instrument_.Dispatch().ViewOnScreen()) {
        case MainView::StatusAndSetup:
            devices_->SetInterpolation();
            return;
        case MainView::Engineering:
            return;
        default:
            plots_->ShowPlotSettings();
            return;
    }
}

// Only in demonstration mode, when no thread uses the line. The window answers while the ports
// are pulsed; a search, which would open the same ports, waits for the end.
void TMainForm::HardwareReset1Click() {
    if (instrument_.Dispatch().Closing() || !instrument_.Dispatch().DemoMode() ||
        hardwareReset_->Running() || !prompts_->ConfirmWarning(ToQString(kHardwareResetWarning)) ||
        instrument_.Dispatch().Closing()) {
        return;
    }
    startup_->setWindowTitle(ToQString(kHardwareResetCaption));
    startup_->ShowNow();
    SetSearchCommandsEnabled(false);
    hardwareReset_->Start();
}

void TMainForm::HardwareResetFinished() {
    startup_->hide();
    SetSearchCommandsEnabled(instrument_.Dispatch().DemoMode() &&
                             !instrument_.Dispatch().Closing());
}

}  // namespace korvalin
