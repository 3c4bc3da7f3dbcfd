// What the installation assistant asks of the window: the same requests its View menu, Acquire
// and Stop, Search for Electronics, the units dialog and the Status and Setup view's commands
// make, and whether what was asked has been done.

#include "commands/assistant_commands.h"
#include "commands/connection_commands.h"
#include "commands/device_setting_commands.h"
#include "commands/help_commands.h"
#include "commands/view_commands.h"
#include "main_window/main_form.h"
#include "ui_TMainForm.h"

namespace korvalin {

QString TMainForm::ResolutionReadout() const {
    return ui_->ResolutionBox->text();
}

void TMainForm::ShowView(MainView view) {
    Apply(instrument_.Dispatch().ShowView(view));
}

void TMainForm::AcquireView() {
    Apply(instrument_.Dispatch().Acquire());
}

void TMainForm::StopView() {
    Apply(instrument_.Dispatch().Stop());
}

void TMainForm::SearchForElectronics() {
    Request(PendingAction::SearchElectronics, request_interval::kSearch);
}

void TMainForm::ShowUnitsDialog() {
    ShowEncoderSetup();
}

void TMainForm::SetInterpolation() {
    devices_->SetInterpolation();
}

void TMainForm::SetOutput() {
    devices_->SetStateFreq();
}

void TMainForm::CenterIndex() {
    devices_->CenterIndex();
}

void TMainForm::OfferAdaptiveCorrection() {
    devices_->OfferAdaptiveCorrection();
}

void TMainForm::ShowHelpSection(const QString& page, const QString& anchor) {
    help_->ShowHelpPage(page, anchor);
}

bool TMainForm::RequestsSettled() const {
    return !instrument_.Dispatch().HasPending() && !viewCommands_->SettlePending() &&
           !viewCommands_->ViewControlsOff() && !connection_->SearchUnderway();
}

bool TMainForm::SearchUnderway() const {
    return connection_->SearchUnderway();
}

}  // namespace korvalin
