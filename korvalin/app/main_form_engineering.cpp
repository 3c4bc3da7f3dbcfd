// The engineering window's side of the main window: View > Engineering Display opens it through
// the dispatcher, its reads run as the engineering view, its writes are pending actions, and
// closing it returns to the view it was opened from. While it is open the File, View, Settings
// and Tools menus are disabled, and with them the shortcuts of their items.

#include <QAction>
#include <QMenu>

#include "engineering_display_form.h"
#include "korvalin/read_all_thread.h"
#include "main_form.h"
#include "ui_TMainForm.h"

namespace korvalin {

void TMainForm::CreateEngineeringDisplay() {
    engineering_ = new TEngineeringDisplay(*this, *prompts_);
    instrument_.Threads().SetReadAll([this](const LineAccess& line) {
        return std::make_unique<ReadAllThread>(hop_, line, *engineering_, *this);
    });
    connect(ui_->Engineering1, &QAction::triggered, this, &TMainForm::Engineering1Click);
    connect(engineering_, &TEngineeringDisplay::Activated, this,
            [this] { SetEngineeringMenusEnabled(false); });
    connect(engineering_, &TEngineeringDisplay::Closed, this, &TMainForm::EngineeringDisplayClose);
    connect(engineering_, &TEngineeringDisplay::WriteRegisterRequested, this,
            [this](std::int32_t word) {
                RequestEngineeringWrite(PendingAction::EngWriteRegister, word);
            });
    connect(engineering_, &TEngineeringDisplay::WriteInterpolationRequested, this,
            [this](std::int32_t depth) {
                // Stored as the interpolation command's value; the command reads the settings
                // back and recomputes the resolution.
                RequestEngineeringWrite(PendingAction::SetInterpolation, depth);
            });
    connect(engineering_, &TEngineeringDisplay::WriteStateFreqRequested, this,
            [this](std::int32_t value) {
                RequestEngineeringWrite(PendingAction::EngWriteStateFreq, value);
            });
}

void TMainForm::Engineering1Click() {
    if (!DeviceReachable() || instrument_.Dispatch().EngineeringOpen()) {
        return;
    }
    Apply(instrument_.Dispatch().OpenEngineering());
}

void TMainForm::EngineeringDisplayClose() {
    Apply(instrument_.Dispatch().CloseEngineering());
    SetEngineeringMenusEnabled(true);
}

void TMainForm::SetEngineeringMenusEnabled(bool on) {
    for (QMenu* menu : {ui_->Settings1, ui_->View1, ui_->File1, ui_->Tools1}) {
        menu->menuAction()->setEnabled(on);
    }
}

void TMainForm::RequestEngineeringWrite(PendingAction action, std::int32_t value) {
    if (DeviceReachable() && instrument_.Dispatch().EngineeringOpen()) {
        Request(action, request_interval::kEngineeringWrite, value);
    }
}

void TMainForm::StartEngineeringReads() {
    if (instrument_.Link() && DeviceReachable()) {
        instrument_.Acquisition().StartReadAll();
    }
}

void TMainForm::PerformEngineeringCommand(const PendingRequest& request) {
    switch (request.action) {
        case PendingAction::OpenEngineering:
            engineering_->SetWritesEnabled(engineeringWritesEnabled_);
            engineering_->show();
            engineering_->raise();
            return;
        case PendingAction::CloseEngineering:
            // The window may have written the settings; a failed read keeps the old readouts.
            if (DeviceReachable() && instrument_.Link()->ReadSettings()) {
                ShowResolution();
            }
            return;
        default:
            break;
    }
    if (!DeviceReachable()) {
        RunCurrentView();
        return;
    }
    const bool written =
        request.action == PendingAction::EngWriteRegister
            ? instrument_.Link()->WriteRawRegister(static_cast<std::uint16_t>(request.argument))
            : instrument_.Link()->WriteStateFreqRaw(request.argument);
    if (!written) {
        RecoverCommunication();
        return;
    }
    RunCurrentView();
}

}  // namespace korvalin
