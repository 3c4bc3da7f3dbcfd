// The device setting commands: each asks the user first, then leaves the work on the line to
// the dispatcher, which performs it once no thread owns the line and answers every failure with
// the recovery prompt. Reset Position, the hardware reset and the engineering write switch do
// without the dispatcher.

#include <QAction>
#include <QTimer>
#include <QToolButton>

#include "bvcmds.h"
#include "engineering_window_commands.h"
#include "hardware_reset.h"
#include "korvalin/device_command_texts.h"
#include "korvalin/electronics_info.h"
#include "korvalin/electronics_type.h"
#include "korvalin/interpolation_entry.h"
#include "korvalin/setting_choices.h"
#include "main_form.h"
#include "qt_text.h"
#include "startup_form.h"
#include "status_panel.h"
#include "ui_TMainForm.h"

namespace korvalin {

void TMainForm::ConnectDeviceCommands() {
    connect(ui_->SetInterpolationButton, &QToolButton::clicked, this,
            &TMainForm::SetInterpolationButtonClick);
    connect(ui_->Interpolation1, &QAction::triggered, this, &TMainForm::SetInterpolationCommand);
    connect(ui_->Bandwidth1, &QAction::triggered, this, &TMainForm::SetStateFreqCommand);
    connect(ui_->LocateIndex1, &QAction::triggered, this, &TMainForm::CenterIndexCommand);
    connect(ui_->Zeroposition1, &QAction::triggered, this, &TMainForm::Zeroposition1Click);
    connect(ui_->ResetPositionButton, &QToolButton::clicked, this, &TMainForm::ResetPosition);
    connect(ui_->ResetPosition1, &QAction::triggered, this, &TMainForm::ResetPosition);
    connect(ui_->SoftwareSystemReset1, &QAction::triggered, this,
            &TMainForm::SoftwareSystemReset1Click);
    connect(ui_->HardwareReset1, &QAction::triggered, this, &TMainForm::HardwareReset1Click);
    connect(ui_->AdaptiveGainandOffset1, &QAction::triggered, this,
            &TMainForm::AdaptiveGainandOffset1Click);
    connect(ui_->Korvalinversion1, &QAction::triggered, this, [this] {
        if (StatusCommandAvailable()) {
            Request(PendingAction::ShowElectronicsInfo, request_interval::kDeviceCommand);
        }
    });
    connect(ui_->EngineeringDisplay1, &QAction::triggered, this,
            &TMainForm::EngineeringDisplay1Click);
}

bool TMainForm::DeviceReachable() const {
    return !instrument_.Dispatch().Closing() && !instrument_.Dispatch().DemoMode() &&
           instrument_.Link() && instrument_.Link()->PortOpen();
}

bool TMainForm::StatusCommandAvailable() const {
    return DeviceReachable() && instrument_.Dispatch().ViewOnScreen() == MainView::StatusAndSetup;
}

// The prompts run a modal loop in which the connection may be lost or the exit confirmed:
// the command goes ahead only if the electronics are still there afterwards.
void TMainForm::RequestDeviceCommand(PendingAction action, std::int32_t argument) {
    if (StatusCommandAvailable()) {
        Request(action, request_interval::kDeviceCommand, argument);
    }
}

// "Plot Settings" in a plot view.
void TMainForm::SetInterpolationButtonClick() {
    switch (instrument_.Dispatch().ViewOnScreen()) {
        case MainView::StatusAndSetup:
            SetInterpolationCommand();
            return;
        case MainView::Engineering:
            return;
        default:
            ShowPlotSettings();
            return;
    }
}

void TMainForm::SetInterpolationCommand() {
    // The index-mode models offer no interpolation setting.
    if (!StatusCommandAvailable() || IsIndexModeModel(instrument_.ElectronicsType())) {
        return;
    }
    for (;;) {
        const std::optional<QString> text = prompts_->Input(
            InterpolationPrompt(instrument_.Link()->InterpDepth(), maxInterpolation_));
        const std::optional<std::string> typed =
            text ? std::optional<std::string>(text->toStdString()) : std::nullopt;
        const InterpolationEntry entry =
            CheckInterpolationEntry(typed, instrument_.ElectronicsType());
        switch (entry.outcome) {
            case InterpolationEntry::Outcome::Cancelled:
                return;
            case InterpolationEntry::Outcome::NotInteger:
                break;
            case InterpolationEntry::Outcome::OutOfRange:
                prompts_->Information(ToQString(entry.message));
                break;
            case InterpolationEntry::Outcome::Accepted:
                RequestDeviceCommand(PendingAction::SetInterpolation, entry.depth);
                return;
        }
        if (instrument_.Dispatch().Closing()) {
            return;
        }
    }
}

// The choice is turned into its register code at OK and travels with the request, so that
// nothing asked in between can change what is written.
void TMainForm::SetStateFreqCommand() {
    if (!StatusCommandAvailable()) {
        return;
    }
    const std::optional<int> item = prompts_->Choose(
        StateFreqPrompt(instrument_.ElectronicsType(), instrument_.Link()->StateFreq()));
    if (!item) {
        return;
    }
    if (const std::optional<std::int32_t> code =
            StateFreqCodeOf(instrument_.ElectronicsType(), *item)) {
        RequestDeviceCommand(PendingAction::SetStateFreq, *code);
    }
}

void TMainForm::CenterIndexCommand() {
    if (StatusCommandAvailable() && prompts_->ConfirmWarning(ToQString(kCenterIndexWarning))) {
        RequestDeviceCommand(PendingAction::CenterIndex);
    }
}

void TMainForm::Zeroposition1Click() {
    if (StatusCommandAvailable() && prompts_->ConfirmWarning(ToQString(kZeroCounterWarning))) {
        RequestDeviceCommand(PendingAction::ZeroHardwareCounter);
    }
}

// The software zero: the next position read becomes zero. Only flags change; the line is not
// touched.
void TMainForm::ResetPosition() {
    if (instrument_.Dispatch().Closing() || instrument_.Dispatch().DemoMode() ||
        !instrument_.Link() || instrument_.Dispatch().ViewOnScreen() != MainView::StatusAndSetup) {
        return;
    }
    instrument_.Store().RequestZero();
    instrument_.Store().RestartPlots();
}

// Offered in every live view: the reset only restarts the view on screen.
void TMainForm::SoftwareSystemReset1Click() {
    if (!DeviceReachable() || !prompts_->ConfirmWarning(ToQString(kSoftwareResetWarning)) ||
        !DeviceReachable()) {
        return;
    }
    Request(PendingAction::SoftwareReset, request_interval::kDeviceCommand);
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

void TMainForm::AdaptiveGainandOffset1Click() {
    if (!StatusCommandAvailable()) {
        return;
    }
    const std::optional<int> item =
        prompts_->Choose(AdaptiveCorrectionPrompt(instrument_.Link()->AdaptiveEnabled()));
    if (!item) {
        return;
    }
    if (const std::optional<bool> on = AdaptiveCorrectionOf(*item)) {
        RequestDeviceCommand(PendingAction::SetAdaptiveCorrection, *on ? 1 : 0);
    }
}

// The state lives here until the engineering window, which reads it, exists.
void TMainForm::EngineeringDisplay1Click() {
    if (instrument_.Dispatch().Closing()) {
        return;
    }
    if (const std::optional<int> item = prompts_->Choose(EngineeringWritePrompt())) {
        if (const std::optional<bool> enabled = EngineeringWritesOf(*item)) {
            engineering_->SetWritesEnabled(*enabled);
        }
    }
    FormActivate();
}

// --- Performed by the dispatcher ----------------------------------------------------------

void TMainForm::PerformDeviceCommand(PendingAction action, std::int32_t argument) {
    if (!DeviceReachable()) {
        // The electronics went while the command waited (a failed search after the recovery
        // prompt): nothing is sent to a closed port.
        RunCurrentView();
        return;
    }
    bool done = true;
    switch (action) {
        case PendingAction::SetAdaptiveCorrection:
            done = instrument_.Link()->WriteAdaptiveCorrection(argument != 0) &&
                   instrument_.Link()->ReadSettings();
            break;
        case PendingAction::SetStateFreq:
            done = PerformSetStateFreq(argument);
            break;
        case PendingAction::SetInterpolation:
            done = PerformSetInterpolation(argument);
            break;
        case PendingAction::CenterIndex:
            done = instrument_.Link()->SendCenterIndex();
            break;
        case PendingAction::ShowElectronicsInfo:
            done = PerformShowElectronicsInfo();
            break;
        case PendingAction::SoftwareReset:
            // Reports nothing: the view simply runs again. The electronics take 800 ms.
            SetWaitCursor(true);
            instrument_.Link()->SendSoftwareReset();
            SetWaitCursor(false);
            break;
        case PendingAction::ZeroHardwareCounter:
            done = instrument_.Link()->SendZeroCounter();
            if (done) {
                // Before the view runs again, so that its first position is taken as the zero.
                instrument_.Store().RestartPlots();
                instrument_.Store().RequestZero();
            }
            break;
        default:
            return;
    }
    if (!done) {
        RecoverCommunication();
        return;
    }
    RunCurrentView();
    if (action == PendingAction::CenterIndex) {
        // After the restart, which gives Set Frequency back: it stays off while the index
        // centres.
        status_->BeginIndexCentering();
    }
}

bool TMainForm::PerformSetStateFreq(std::int32_t code) {
    ApplyIndexModeRule(code);
    const bool written =
        instrument_.Link()->WriteStateFreq(code) && instrument_.Link()->ReadSettings();
    // Reset Position follows the mode the electronics now report.
    ApplyControlStates();
    return written;
}

bool TMainForm::PerformSetInterpolation(std::int32_t depth) {
    if (!instrument_.Link()->WriteInterpolation(depth) || !instrument_.Link()->ReadSettings()) {
        return false;
    }
    ShowResolution();
    return true;
}

bool TMainForm::PerformShowElectronicsInfo() {
    const std::optional<ElectronicsInfo> info = instrument_.ReadInformation();
    if (info) {
        prompts_->ShowElectronicsInfo(InfoTexts(*info));
    }
    return info.has_value();
}

}  // namespace korvalin
