// The electronics search, live and demonstration mode, and the recovery after a lost connection.

#include "main_form.h"

namespace korvalin {

void TMainForm::FindElectronics() {}

void TMainForm::EnterLiveMode() {}

void TMainForm::EnterDemoMode() {}

void TMainForm::RecoverCommunication() {}

void TMainForm::RestartTimerTimer() {}

void TMainForm::ApplyIndexModeRule() {}

void TMainForm::ReportInaccessiblePorts(const std::vector<InaccessiblePort>&) {}

}  // namespace korvalin
