// The units dialog and the alarm history window: made once with the window, shown without
// waiting, hidden between uses.

#include <QAction>
#include <QToolButton>

#include "core/settings/settings_file.h"
#include "dialogs/alarm_history_form.h"
#include "dialogs/encoder_setup_form.h"
#include "main_window/main_form.h"
#include "main_window/status_panel.h"
#include "ui_TMainForm.h"

namespace korvalin {

void TMainForm::CreateDialogs() {
    encoderSetup_ = new TEncoderSetupForm(
        settings_, *prompts_,
        {[this] { ApplyUnits(); }, [this] { SaveSettings(settingsDirectory_, settings_); }}, this);
    encoderSetup_->SetSettingsDirectory(settingsDirectory_);
    alarmHistoryForm_ = new TAlarmHistoryForm(*status_, *prompts_, this);

    connect(ui_->Encoder1, &QAction::triggered, this, &TMainForm::ShowEncoderSetup);
    connect(ui_->Resetalarms1, &QAction::triggered, this, &TMainForm::ShowAlarmHistory);
    connect(ui_->AlarmHistoryButton, &QToolButton::clicked, this, &TMainForm::ShowAlarmHistory);
}

// Open already: brought to the front.
void TMainForm::ShowEncoderSetup() {
    encoderSetup_->show();
    encoderSetup_->raise();
    encoderSetup_->activateWindow();
}

void TMainForm::ShowAlarmHistory() {
    alarmHistoryForm_->show();
    alarmHistoryForm_->raise();
    alarmHistoryForm_->activateWindow();
}

// Between two samples of a running view: every display runs on this thread.
void TMainForm::ApplyUnits() {
    ui_->UnitsBox->setText(QString::fromStdString(settings_.units));
    ShowResolution();
    instrument_.Store().RestartPlots();
    SaveSettings(settingsDirectory_, settings_);
}

}  // namespace korvalin
