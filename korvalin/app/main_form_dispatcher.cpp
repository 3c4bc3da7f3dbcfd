// The pending action: handlers request it, the dispatcher performs it once the line is free, and
// the view commands that go through it.

#include "main_form.h"

namespace korvalin {

void TMainForm::ConnectViewCommands() {}

void TMainForm::RunCurrentView() {}

void TMainForm::UpdateCaption() {}

void TMainForm::SetControlsEnabled(bool) {}

void TMainForm::ResetAlarmLamps() {}

void TMainForm::Request(PendingAction, int) {}

void TMainForm::ReadWriteTimerTimer() {}

void TMainForm::Perform(PendingAction) {}

}  // namespace korvalin
