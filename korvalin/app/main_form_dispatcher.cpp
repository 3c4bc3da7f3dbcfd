// The pending action: handlers request it, the dispatcher performs it once the line is free, and
// the view commands that go through it. One slot: a newer request replaces one not yet performed.

#include <QAction>
#include <QTimer>
#include <QToolButton>

#include "korvalin/electronics_type.h"
#include "main_form.h"
#include "status_panel.h"
#include "ui_TMainForm.h"

namespace korvalin {
namespace {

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

// The pause that ends a view switch, done or undone, before the controls come back.
constexpr int kSwitchSettleMs = 200;

constexpr bool IsPlotView(MainView view) {
    return view == MainView::EncoderSignal || view == MainView::SignalStrength ||
           view == MainView::EncoderPosition;
}

// The switch to `view` as a pending action: 8 to 10 for the plot views, 11 for Status and Setup.
constexpr PendingAction SwitchActionOf(MainView view) {
    switch (view) {
        case MainView::EncoderSignal:
            return PendingAction::ShowEncoderSignal;
        case MainView::SignalStrength:
            return PendingAction::ShowSignalStrength;
        case MainView::EncoderPosition:
            return PendingAction::ShowEncoderPosition;
        case MainView::StatusAndSetup:
        case MainView::Engineering:
            break;
    }
    return PendingAction::ShowStatusAndSetup;
}

constexpr bool IsViewSwitch(PendingAction action) {
    return action == PendingAction::ShowEncoderSignal ||
           action == PendingAction::ShowSignalStrength ||
           action == PendingAction::ShowEncoderPosition ||
           action == PendingAction::ShowStatusAndSetup;
}

// A plot view's button and its View menu item (F3 to F5).
struct PlotViewCommand {
    QToolButton* Ui::TMainForm::*button;
    QAction* Ui::TMainForm::*menuItem;
    MainView view;
};

const PlotViewCommand kPlotViewCommands[] = {
    {&Ui::TMainForm::EncoderSignalButton, &Ui::TMainForm::Lissajous1, MainView::EncoderSignal},
    {&Ui::TMainForm::SignalStrengthButton, &Ui::TMainForm::SignalMonitor1,
     MainView::SignalStrength},
    {&Ui::TMainForm::PositionButton, &Ui::TMainForm::EncoderPositionPlot1,
     MainView::EncoderPosition},
};

// A view in replay is stopped when the window leaves it, so it comes back stopped.
void EndReplayOf(std::array<AcquisitionAction, kDataViews>& viewAction, MainView view) {
    if (HasDataSet(view) && viewAction[Index(view)] == AcquisitionAction::View) {
        viewAction[Index(view)] = AcquisitionAction::Stop;
    }
}

// The last start found another thread owning the line.
bool StartRefused(const ElectronicsLink* link) {
    return link != nullptr && link->Flags().refused;
}

}  // namespace

void TMainForm::ConnectViewCommands() {
    for (const PlotViewCommand& command : kPlotViewCommands) {
        const MainView view = command.view;
        connect((*ui_).*command.button, &QToolButton::clicked, this,
                [this, view] { SwitchToPlotView(view); });
        connect((*ui_).*command.menuItem, &QAction::triggered, this, [this, view] {
            if (currentView_ != view) {
                SwitchToPlotView(view);
            }
        });
    }
    connect(ui_->Mainwindow1, &QAction::triggered, this, [this] {
        if (currentView_ != MainView::StatusAndSetup) {
            SwitchToStatusAndSetup();
        }
    });
    connect(ui_->SetFrequencyButton, &QToolButton::clicked, this,
            &TMainForm::SetFrequencyButtonClick);
    connect(ui_->CenterIndexButton, &QToolButton::clicked, this,
            &TMainForm::CenterIndexButtonClick);
    // SetInterpolationButton is "Plot Settings" in a plot view and "Set Interpolation" in the
    // status view; both open dialogs the window does not have yet.
    connect(ui_->AcquireButton, &QToolButton::clicked, this, &TMainForm::AcquireButtonClick);
    connect(ui_->StopButton, &QToolButton::clicked, this, &TMainForm::StopButtonClick);
    connect(ui_->ReviewButton, &QToolButton::clicked, this, &TMainForm::ReviewButtonClick);
    connect(ui_->FastButton, &QToolButton::clicked, this, &TMainForm::FastButtonClick);
    connect(ui_->ResetAlarmsButton, &QToolButton::clicked, this, &TMainForm::ResetAlarmLamps);
    connect(ui_->SearchForElectronics1, &QAction::triggered, this,
            [this] { Request(PendingAction::SearchElectronics, request_interval::kSearch); });
}

// In demonstration mode there is nothing to acquire from: a live start would poll a closed port
// and end in the recovery prompt. Stop, Back and View still work on the stored samples.
void TMainForm::RunCurrentView() {
    if (!link_ || !HasDataSet(currentView_) || closing_) {
        return;
    }
    if (demoMode_) {
        if (ActionOf(currentView_) != AcquisitionAction::Acquire) {
            link_->ControlAcquisition(DataSetOf(currentView_), ActionOf(currentView_));
        }
        return;
    }
    ui_->SetFrequencyButton->setEnabled(true);
    link_->ControlAcquisition(DataSetOf(currentView_), ActionOf(currentView_));
}

// A pending action ends with RunCurrentView; starting the view before it would clear the stop
// request the dispatcher waits on.
void TMainForm::RunCurrentViewUnlessPending() {
    if (!readWriteTimer_->isActive()) {
        RunCurrentView();
    }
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

void TMainForm::Request(PendingAction action, int intervalMs) {
    if (closing_) {
        return;  // nothing is performed after the exit was confirmed
    }
    if (!IsViewSwitch(action)) {
        SettleReplacedSwitch();
    }
    if (link_) {
        link_->RequestStop();
    }
    pendingAction_ = action;
    // start() on a running timer starts its interval anew: the slot holds the newest request.
    readWriteTimer_->start(intervalMs);
}

void TMainForm::SettleReplacedSwitch() {
    if (!readWriteTimer_->isActive() || !IsViewSwitch(pendingAction_)) {
        return;
    }
    readWriteTimer_->stop();
    // A switch to a plot view moved currentView at request time; Back To Main did not.
    if (pendingAction_ != PendingAction::ShowStatusAndSetup) {
        currentView_ = previousView_;
    }
    if (!demoMode_) {
        SetControlsEnabled(true);
    }
}

void TMainForm::ReadWriteTimerTimer() {
    if (LineUnavailable()) {
        return;  // a thread owns the line, a prompt waits for its answer or a search is due
    }
    // The choice of the radio prompt (adaptive correction, output frequency) is taken here for
    // the device commands once that prompt exists.
    readWriteTimer_->stop();
    Perform(pendingAction_);
}

void TMainForm::DropPendingAction() {
    SettleReplacedSwitch();
    readWriteTimer_->stop();
    SetWaitCursor(false);
}

void TMainForm::Perform(PendingAction action) {
    switch (action) {
        case PendingAction::SearchElectronics:
            FindElectronics();
            return;
        case PendingAction::ShowEncoderSignal:
        case PendingAction::ShowSignalStrength:
        case PendingAction::ShowEncoderPosition:
            PerformSwitchToPlotView();
            return;
        case PendingAction::ShowStatusAndSetup:
            PerformSwitchToStatusAndSetup();
            return;
        case PendingAction::SaveData:
            PerformSaveData();
            return;
        case PendingAction::StepBack:
            PerformStepBack();
            return;
        case PendingAction::ViewBuffer:
            PerformViewBuffer();
            return;
        case PendingAction::LoadData:
            PerformLoadData();
            return;
        case PendingAction::StopDisplay:
            PerformStopDisplay();
            return;
        case PendingAction::ClearBuffers:
            PerformClearBuffers();
            return;
        default:
            // The device commands, plot settings and the engineering window: their dialogs and
            // windows are not built yet.
            return;
    }
}

// currentView moves now; the layout follows when the dispatcher performs the switch.
void TMainForm::SwitchToPlotView(MainView target) {
    if (!demoMode_) {
        SetControlsEnabled(false);
    }
    EndReplayOf(viewAction_, currentView_);
    if (link_) {
        link_->SetReviewHold(true);
    }
    Request(SwitchActionOf(target), request_interval::kSwitchView);
    previousView_ = currentView_;
    currentView_ = target;
    EndReplayOf(viewAction_, target);
}

void TMainForm::SwitchToStatusAndSetup() {
    if (!demoMode_) {
        SetControlsEnabled(false);
    }
    if (link_) {
        link_->SetReviewHold(true);
    }
    previousView_ = currentView_;
    Request(SwitchActionOf(MainView::StatusAndSetup), request_interval::kSwitchView);
    EndReplayOf(viewAction_, currentView_);
    EndReplayOf(viewAction_, MainView::StatusAndSetup);
}

void TMainForm::PerformSwitchToPlotView() {
    const MainView target = currentView_;
    const bool stopped = ActionOf(target) == AcquisitionAction::Stop;
    if (!demoMode_ && !stopped) {
        RunCurrentView();
        if (StartRefused(link_.get())) {
            UndoViewSwitch();
            return;
        }
    }
    LayoutView(target);
    FormActivate();
    if (!demoMode_ && stopped) {
        RunCurrentView();  // shows the stored time
    }
    SpinWait(kSwitchSettleMs);
    if (!demoMode_) {
        SetControlsEnabled(true);
    }
}

void TMainForm::PerformSwitchToStatusAndSetup() {
    currentView_ = MainView::StatusAndSetup;
    if (!demoMode_) {
        RunCurrentView();
        if (StartRefused(link_.get()) && ActionOf(currentView_) != AcquisitionAction::Stop) {
            UndoViewSwitch();
            return;
        }
    }
    LayoutView(MainView::StatusAndSetup);
    FormActivate();
    RunCurrentView();
    if (!demoMode_) {
        if (ActionOf(currentView_) == AcquisitionAction::Acquire) {
            AcquireButtonClick();
        }
        SetControlsEnabled(true);
    }
}

// The old view's thread still owned the line when the new one was to start: stay on the old
// view, whose layout is still on screen, and let it run on.
void TMainForm::UndoViewSwitch() {
    currentView_ = previousView_;
    RunCurrentView();
    SpinWait(kSwitchSettleMs);
    SetControlsEnabled(true);
}

void TMainForm::AcquireButtonClick() {
    if (!HasDataSet(currentView_)) {
        return;
    }
    AcquisitionAction& action = ActionOf(currentView_);
    if (action == AcquisitionAction::View) {
        return;  // a replay is stopped first
    }
    if (currentView_ == MainView::StatusAndSetup && action != AcquisitionAction::Acquire) {
        ResetAlarmLamps();
    }
    action = AcquisitionAction::Acquire;
    UpdateCaption();
    // A start while another thread still owns the line is refused by the link: nothing starts.
    RunCurrentView();
}

void TMainForm::StopButtonClick() {
    if (HasDataSet(currentView_)) {
        ActionOf(currentView_) = AcquisitionAction::Stop;
    }
    Request(PendingAction::StopDisplay, request_interval::kStopDisplay);
}

void TMainForm::ReviewButtonClick() {
    // Each press steps back from where the last one left the review position.
    if (link_) {
        link_->SetReviewHold(false);
    }
    Request(PendingAction::StepBack, request_interval::kStepBack);
}

void TMainForm::FastButtonClick() {
    if (!HasDataSet(currentView_)) {
        return;
    }
    AcquisitionAction& action = ActionOf(currentView_);
    if (action == AcquisitionAction::Acquire) {
        return;  // live data is stopped first
    }
    if (currentView_ == MainView::StatusAndSetup && action != AcquisitionAction::View) {
        ResetAlarmLamps();
    }
    if (link_) {
        link_->SetReviewHold(false);
    }
    Request(PendingAction::ViewBuffer, request_interval::kViewBuffer);
    action = AcquisitionAction::View;
}

// "Back To Main" in a plot view; in the status view it is Set Frequency (or Set Index Mode),
// a device command whose prompt the window does not have yet.
void TMainForm::SetFrequencyButtonClick() {
    if (IsPlotView(currentView_)) {
        SwitchToStatusAndSetup();
    }
}

// "Save Data" in a plot view; in the status view it is Center Index, a device command whose
// warning the window does not have yet.
void TMainForm::CenterIndexButtonClick() {
    if (IsPlotView(currentView_)) {
        PlotViewSaveData();
    }
}

void TMainForm::PerformStopDisplay() {
    UpdateCaption();
    RunCurrentView();
}

// Back is the view's action only while the link steps the review window; then it is stopped.
void TMainForm::PerformStepBack() {
    if (!HasDataSet(currentView_)) {
        return;
    }
    ActionOf(currentView_) = AcquisitionAction::Back;
    UpdateCaption();
    RunCurrentView();
    ActionOf(currentView_) = AcquisitionAction::Stop;
}

void TMainForm::PerformViewBuffer() {
    ui_->FastButton->setEnabled(true);
    UpdateCaption();
    RunCurrentView();
}

}  // namespace korvalin
