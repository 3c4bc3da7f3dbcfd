// The window's side of the device commands: the commands themselves live in
// DeviceSettingCommands; the window routes the view's shared button.

#include <QAction>
#include <QToolButton>

#include "commands/device_setting_commands.h"
#include "commands/plot_commands.h"
#include "core/electronics/electronics_type.h"
#include "main_window/main_form.h"
#include "main_window/status_panel.h"
#include "ui_TMainForm.h"

namespace korvalin {

void TMainForm::ConnectDeviceCommands() {
    devices_ = new DeviceSettingCommands(*this, *ui_, instrument_, *prompts_, *this, *status_);
    connect(ui_->SetInterpolationButton, &QToolButton::clicked, this,
            &TMainForm::SetInterpolationButtonClick);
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

}  // namespace korvalin
