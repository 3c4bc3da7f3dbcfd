// The pending action: handlers request it, the dispatcher performs it once the line is free, and
// the view commands that go through it.

#include <QAction>
#include <QToolButton>

#include "main_form.h"
#include "status_panel.h"
#include "ui_TMainForm.h"

namespace korvalin {
namespace {

constexpr bool IsIndexModeModel(std::uint8_t typeCode) {
    return typeCode == 3 || typeCode == 6;
}

const QString kBaseCaption = QStringLiteral("Quendel Korvalin Software");

QString CaptionFor(AcquisitionAction action) {
    switch (action) {
        case AcquisitionAction::Acquire:
            return kBaseCaption + QStringLiteral(" - Displaying Live Data");
        case AcquisitionAction::View:
            return kBaseCaption + QStringLiteral(" - Viewing Buffered Data");
        case AcquisitionAction::Stop:
        case AcquisitionAction::Back:
            break;
    }
    return kBaseCaption + QStringLiteral(" - Data Display Stopped");
}

}  // namespace

void TMainForm::ConnectViewCommands() {}

void TMainForm::RunCurrentView() {
    if (!link_ || !HasDataSet(currentView_)) {
        return;
    }
    if (!demoMode_) {
        ui_->SetFrequencyButton->setEnabled(true);
    }
    link_->ControlAcquisition(DataSetOf(currentView_), ActionOf(currentView_));
}

void TMainForm::UpdateCaption() {
    if (currentView_ == MainView::StatusAndSetup && IsIndexModeModel(electronicsType_)) {
        ui_->SetInterpolationButton->setEnabled(false);
        ui_->Interpolation1->setEnabled(false);
        ui_->SetFrequencyButton->setText(QStringLiteral("Set Index Mode"));
        ui_->Bandwidth1->setText(QStringLiteral("Set Index Mode..."));
        ui_->FrequencyText->setText(QStringLiteral("Index Mode"));
    }
    if (HasDataSet(currentView_)) {
        setWindowTitle(CaptionFor(ActionOf(currentView_)));
    }
}

void TMainForm::SetControlsEnabled(bool on) {
    for (QToolButton* control :
         {ui_->SetFrequencyButton, ui_->EncoderSignalButton, ui_->SignalStrengthButton,
          ui_->PositionButton, ui_->AcquireButton, ui_->StopButton, ui_->ReviewButton,
          ui_->FastButton, ui_->CenterIndexButton, ui_->SetInterpolationButton,
          ui_->ResetAlarmsButton, ui_->AlarmHistoryButton}) {
        control->setEnabled(on);
    }
    for (QAction* item : {ui_->Mainwindow1, ui_->Lissajous1, ui_->SignalMonitor1,
                          ui_->EncoderPositionPlot1, ui_->Engineering1}) {
        item->setEnabled(on);
    }
    SetWaitCursor(!on);
}

void TMainForm::ResetAlarmLamps() {
    status_->ResetAlarmLamps();
}

void TMainForm::Request(PendingAction, int) {}

void TMainForm::ReadWriteTimerTimer() {}

void TMainForm::Perform(PendingAction) {}

}  // namespace korvalin
