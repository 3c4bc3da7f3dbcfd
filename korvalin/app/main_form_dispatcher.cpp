// The window's side of the dispatcher: the view commands and the timer's ticks go to the core's
// Dispatcher, which decides, and the window applies what it returns to its controls, its timer
// and the link. One slot: a newer request replaces one not yet performed.

#include <QAction>
#include <QTimer>
#include <QToolButton>
#include <chrono>
#include <utility>

#include "data_file_commands.h"
#include "device_setting_commands.h"
#include "engineering_window_commands.h"
#include "main_form.h"
#include "paused_call.h"
#include "plot_commands.h"
#include "status_panel.h"
#include "ui_TMainForm.h"
#include "window_captions.h"

namespace korvalin {
namespace {

QString CaptionFor(AcquisitionAction action) {
    switch (action) {
        case AcquisitionAction::Acquire:
            return kProgramCaption + QStringLiteral(" - Displaying Live Data");
        case AcquisitionAction::View:
            return kProgramCaption + QStringLiteral(" - Viewing Buffered Data");
        case AcquisitionAction::Stop:
        case AcquisitionAction::Back:
            break;
    }
    return kProgramCaption + QStringLiteral(" - Data Display Stopped");
}

// The pause that ends a view switch, done or undone, before the controls come back.
constexpr std::chrono::milliseconds kSwitchSettle{200};

constexpr bool IsPlotView(MainView view) {
    return view == MainView::EncoderSignal || view == MainView::SignalStrength ||
           view == MainView::EncoderPosition;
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

}  // namespace

void TMainForm::ConnectViewCommands() {
    for (const PlotViewCommand& command : kPlotViewCommands) {
        const MainView view = command.view;
        connect((*ui_).*command.button, &QToolButton::clicked, this,
                [this, view] { Apply(instrument_.Dispatch().SwitchToPlotView(view)); });
        connect((*ui_).*command.menuItem, &QAction::triggered, this,
                [this, view] { Apply(instrument_.Dispatch().ShowView(view)); });
    }
    connect(ui_->Mainwindow1, &QAction::triggered, this,
            [this] { Apply(instrument_.Dispatch().ShowView(MainView::StatusAndSetup)); });
    connect(ui_->SetFrequencyButton, &QToolButton::clicked, this,
            &TMainForm::SetFrequencyButtonClick);
    connect(ui_->CenterIndexButton, &QToolButton::clicked, this,
            &TMainForm::CenterIndexButtonClick);
    connect(ui_->AcquireButton, &QToolButton::clicked, this, &TMainForm::AcquireButtonClick);
    connect(ui_->StopButton, &QToolButton::clicked, this, &TMainForm::StopButtonClick);
    connect(ui_->ReviewButton, &QToolButton::clicked, this,
            [this] { Apply(instrument_.Dispatch().Back()); });
    connect(ui_->FastButton, &QToolButton::clicked, this,
            [this] { Apply(instrument_.Dispatch().View()); });
    connect(ui_->ResetAlarmsButton, &QToolButton::clicked, this, &TMainForm::ResetAlarmLamps);
    connect(ui_->SearchForElectronics1, &QAction::triggered, this,
            [this] { Request(PendingAction::SearchElectronics, request_interval::kSearch); });
}

std::optional<PendingAction> TMainForm::Pending() const {
    if (const auto& pending = instrument_.Dispatch().State().pending) {
        return pending->action;
    }
    return std::nullopt;
}

// The window answers during a settle pause, but what the dispatcher decided still happens in
// its order: every action after the pause, from this list or from any later one, waits for it.
void TMainForm::Apply(const WindowActions& actions) {
    for (auto next = actions.begin(); next != actions.end(); ++next) {
        if (settlePause_->Pending()) {
            afterSettle_.insert(afterSettle_.end(), next, actions.end());
            return;
        }
        if (next->op == WindowOp::SettlePause) {
            settlePause_->Start(kSwitchSettle, [this] { Apply(std::exchange(afterSettle_, {})); });
        } else {
            Apply(*next);
        }
    }
}

void TMainForm::Apply(const WindowAction& action) {
    switch (action.op) {
        case WindowOp::RequestStop:
            instrument_.Store().RequestStop();
            break;
        case WindowOp::SetReviewHold:
        case WindowOp::ClearReviewHold:
            instrument_.Store().SetReviewHold(action.op == WindowOp::SetReviewHold);
            break;
        case WindowOp::ArmTimer:
            // start() on a running timer starts its interval anew.
            readWriteTimer_->start(action.interval);
            break;
        case WindowOp::StopTimer:
            readWriteTimer_->stop();
            break;
        case WindowOp::DisableControls:
        case WindowOp::EnableControls:
            SetControlsEnabled(action.op == WindowOp::EnableControls);
            break;
        case WindowOp::RunView:
            RunView(action.view, action.action);
            break;
        case WindowOp::CheckStart:
            // Refused: the last start found another thread owning the line.
            Apply(instrument_.Dispatch().StartOutcome(instrument_.Store().Flags().refused));
            break;
        case WindowOp::UpdateCaption:
            UpdateCaption();
            break;
        case WindowOp::ResetAlarmLamps:
            ResetAlarmLamps();
            break;
        case WindowOp::LayoutView:
            LayoutView(action.view);
            break;
        case WindowOp::FormActivate:
            FormActivate();
            break;
        case WindowOp::SettlePause:
            break;  // waited out by the list it is in
        case WindowOp::EnableFastButton:
            ui_->FastButton->setEnabled(true);
            break;
        case WindowOp::Perform:
            Perform(action.request);
            break;
        case WindowOp::ShowWaitCursor:
        case WindowOp::ShowDefaultCursor:
            SetWaitCursor(action.op == WindowOp::ShowWaitCursor);
            break;
    }
}

void TMainForm::RunCurrentView() {
    Apply(instrument_.Dispatch().RunCurrentView());
}

// In demonstration mode there is nothing to acquire from: a live start would poll a closed port
// and end in the recovery prompt. Stop, Back and View still work on the stored samples.
void TMainForm::RunView(MainView view, AcquisitionAction action) {
    // A start now would clear the stop request a waiting request depends on; that request
    // starts the view itself once performed.
    if (!instrument_.Dispatch().MayRun(view, action)) {
        return;
    }
    if (view == MainView::Engineering) {
        engineering_->StartReads();
        return;
    }
    if (!HasDataSet(view)) {
        return;
    }
    AcquisitionControl& acquisition = instrument_.Acquisition();
    if (instrument_.Dispatch().DemoMode()) {
        if (action != AcquisitionAction::Acquire) {
            acquisition.ControlAcquisition(DataSetOf(view), action);
        }
        return;
    }
    if (!instrument_.Link()) {
        return;
    }
    // A start gives Set Frequency back: it ends the hold of an index centring, and is the first
    // control back from a view switch.
    ui_->SetFrequencyButton->setEnabled(true);
    acquisition.ControlAcquisition(DataSetOf(view), action);
}

// A pending action ends with RunCurrentView; starting the view before it would clear the stop
// request the dispatcher waits on.
void TMainForm::RunCurrentViewUnlessPending() {
    if (!instrument_.Dispatch().HasPending()) {
        RunCurrentView();
    }
}

void TMainForm::UpdateCaption() {
    ApplyControlStates();
    const MainView view = instrument_.Dispatch().CurrentView();
    if (HasDataSet(view)) {
        setWindowTitle(CaptionFor(instrument_.Dispatch().ViewAction(view)));
    }
}

void TMainForm::SetControlsEnabled(bool on) {
    viewControlsOff_ = !on;
    ApplyControlStates();
}

void TMainForm::ResetAlarmLamps() {
    status_->ResetAlarmLamps();
}

void TMainForm::Request(PendingAction action, int intervalMs, std::int32_t argument) {
    Apply(instrument_.Dispatch().Request({action, argument, intervalMs}));
}

void TMainForm::ReadWriteTimerTimer() {
    // A thread owns the line, a prompt waits for its answer, a search is due or runs, or the
    // last switch still settles: next tick.
    Apply(instrument_.Dispatch().Tick(LineUnavailable() || settlePause_->Pending()));
}

void TMainForm::DropPendingAction() {
    Apply(instrument_.Dispatch().DropPending());
}

void TMainForm::Perform(const PendingRequest& request) {
    switch (request.action) {
        case PendingAction::SearchElectronics:
            FindElectronics();
            return;
        case PendingAction::SaveData:
            dataFiles_->PerformSaveData();
            return;
        case PendingAction::LoadData:
            dataFiles_->PerformLoadData();
            return;
        case PendingAction::ClearBuffers:
            dataFiles_->PerformClearBuffers(request.argument);
            return;
        case PendingAction::SetAdaptiveCorrection:
        case PendingAction::SetStateFreq:
        case PendingAction::SetInterpolation:
        case PendingAction::CenterIndex:
        case PendingAction::ShowElectronicsInfo:
        case PendingAction::SoftwareReset:
        case PendingAction::ZeroHardwareCounter:
            devices_->Perform(request.action, request.argument);
            return;
        case PendingAction::OpenEngineering:
        case PendingAction::CloseEngineering:
        case PendingAction::EngWriteRegister:
        case PendingAction::EngWriteStateFreq:
            engineering_->Perform(request);
            return;
        case PendingAction::ApplyPlotSettings:
            plots_->Perform(request.plot);
            return;
        default:
            return;
    }
}

void TMainForm::AcquireButtonClick() {
    Apply(instrument_.Dispatch().Acquire());
}

void TMainForm::StopButtonClick() {
    Apply(instrument_.Dispatch().Stop());
}

// "Back To Main" in a plot view; Set Frequency (or Set Index Mode) in the status view.
void TMainForm::SetFrequencyButtonClick() {
    if (IsPlotView(instrument_.Dispatch().ViewOnScreen())) {
        Apply(instrument_.Dispatch().SwitchToStatusAndSetup());
    } else {
        devices_->SetStateFreq();
    }
}

// "Save Data" in a plot view; Center Index in the status view.
void TMainForm::CenterIndexButtonClick() {
    if (IsPlotView(instrument_.Dispatch().ViewOnScreen())) {
        Apply(instrument_.Dispatch().PlotViewSave(request_interval::kSaveData));
    } else {
        devices_->CenterIndex();
    }
}

}  // namespace korvalin
