#include "commands/view_commands.h"

#include <QAction>
#include <QTimer>
#include <QToolButton>
#include <chrono>
#include <utility>

#include "commands/connection_commands.h"
#include "commands/device_setting_commands.h"
#include "commands/engineering_window_commands.h"
#include "commands/plot_commands.h"
#include "main_window/status_panel.h"
#include "platform/paused_call.h"
#include "ui_TMainForm.h"

namespace korvalin {
namespace {

constexpr int kReadWriteDesignInterval = 100;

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

ViewCommands::ViewCommands(QObject& parent, Parts parts)
    : QObject(&parent),
      ui_(parts.ui),
      instrument_(parts.instrument),
      window_(parts.window),
      status_(parts.status),
      devices_(parts.devices),
      engineering_(parts.engineering),
      connection_(parts.connection),
      perform_(std::move(parts.perform)) {
    readWriteTimer_ = new QTimer(this);
    readWriteTimer_->setObjectName(QStringLiteral("ReadWriteTimer"));
    readWriteTimer_->setInterval(kReadWriteDesignInterval);
    connect(readWriteTimer_, &QTimer::timeout, this, &ViewCommands::ReadWriteTimerTimer);
    settlePause_ = new PausedCall("SettlePause", *this);
    for (const PlotViewCommand& command : kPlotViewCommands) {
        const MainView view = command.view;
        connect(ui_.*command.button, &QToolButton::clicked, this,
                [this, view] { Apply(instrument_.Dispatch().SwitchToPlotView(view)); });
        connect(ui_.*command.menuItem, &QAction::triggered, this,
                [this, view] { Apply(instrument_.Dispatch().ShowView(view)); });
    }
    connect(ui_.Mainwindow1, &QAction::triggered, this,
            [this] { Apply(instrument_.Dispatch().ShowView(MainView::StatusAndSetup)); });
    connect(ui_.SetFrequencyButton, &QToolButton::clicked, this,
            &ViewCommands::SetFrequencyButtonClick);
    connect(ui_.CenterIndexButton, &QToolButton::clicked, this,
            &ViewCommands::CenterIndexButtonClick);
    connect(ui_.AcquireButton, &QToolButton::clicked, this,
            [this] { Apply(instrument_.Dispatch().Acquire()); });
    connect(ui_.StopButton, &QToolButton::clicked, this,
            [this] { Apply(instrument_.Dispatch().Stop()); });
    connect(ui_.ReviewButton, &QToolButton::clicked, this,
            [this] { Apply(instrument_.Dispatch().Back()); });
    connect(ui_.FastButton, &QToolButton::clicked, this,
            [this] { Apply(instrument_.Dispatch().View()); });
    connect(ui_.ResetAlarmsButton, &QToolButton::clicked, this,
            [this] { status_.ResetAlarmLamps(); });
}

// The window answers during a settle pause, but what the dispatcher decided still happens in
// its order: every action after the pause, from this list or from any later one, waits for it.
void ViewCommands::Apply(const WindowActions& actions) {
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

void ViewCommands::Apply(const WindowAction& action) {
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
            window_.UpdateCaption();
            break;
        case WindowOp::ResetAlarmLamps:
            status_.ResetAlarmLamps();
            break;
        case WindowOp::LayoutView:
            window_.LayoutView(action.view);
            break;
        case WindowOp::FormActivate:
            window_.FormActivate();
            break;
        case WindowOp::SettlePause:
            break;  // waited out by the list it is in
        case WindowOp::EnableFastButton:
            ui_.FastButton->setEnabled(true);
            break;
        case WindowOp::Perform:
            perform_(action.request);
            break;
        case WindowOp::ShowWaitCursor:
        case WindowOp::ShowDefaultCursor:
            window_.SetWaitCursor(action.op == WindowOp::ShowWaitCursor);
            break;
    }
}

void ViewCommands::RunCurrentView() {
    Apply(instrument_.Dispatch().RunCurrentView());
}

// In demonstration mode there is nothing to acquire from: a live start would poll a closed port
// and end in the recovery prompt. Stop, Back and View still work on the stored samples.
void ViewCommands::RunView(MainView view, AcquisitionAction action) {
    // A start now would clear the stop request a waiting request depends on; that request
    // starts the view itself once performed.
    if (!instrument_.Dispatch().MayRun(view, action)) {
        return;
    }
    if (view == MainView::Engineering) {
        engineering_.StartReads();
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
    ui_.SetFrequencyButton->setEnabled(true);
    acquisition.ControlAcquisition(DataSetOf(view), action);
}

void ViewCommands::SetControlsEnabled(bool on) {
    viewControlsOff_ = !on;
    window_.RefreshControlStates();
}

void ViewCommands::Request(PendingAction action, int intervalMs, std::int32_t argument) {
    Apply(instrument_.Dispatch().Request({action, argument, intervalMs}));
}

void ViewCommands::ReadWriteTimerTimer() {
    // A thread owns the line, a prompt waits for its answer, a search is due or runs, or the
    // last switch still settles: next tick.
    Apply(instrument_.Dispatch().Tick(connection_.LineUnavailable() || settlePause_->Pending()));
}

// "Back To Main" in a plot view; Set Frequency (or Set Index Mode) in the status view.
void ViewCommands::SetFrequencyButtonClick() {
    if (IsPlotView(instrument_.Dispatch().ViewOnScreen())) {
        Apply(instrument_.Dispatch().SwitchToStatusAndSetup());
    } else {
        devices_.SetStateFreq();
    }
}

// "Save Data" in a plot view; Center Index in the status view.
void ViewCommands::CenterIndexButtonClick() {
    if (IsPlotView(instrument_.Dispatch().ViewOnScreen())) {
        Apply(instrument_.Dispatch().PlotViewSave(request_interval::kSaveData));
    } else {
        devices_.CenterIndex();
    }
}

bool ViewCommands::SettlePending() const {
    return settlePause_->Pending();
}

void ViewCommands::CancelSettle() {
    settlePause_->Cancel();
    afterSettle_.clear();
}

}  // namespace korvalin
