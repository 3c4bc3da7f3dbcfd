#include "commands/connection_commands.h"

#include <QAction>
#include <QStringList>
#include <QTimer>
#include <memory>
#include <utility>

#include "commands/hardware_reset.h"
#include "commands/search_port_hint.h"
#include "commands/search_watch.h"
#include "commands/serial_port_choice.h"
#include "core/commands/device_command_texts.h"
#include "core/electronics/search_texts.h"
#include "core/settings/settings_file.h"
#include "core/threads/worker_thread.h"
#include "dialogs/startup_form.h"
#include "main_window/status_panel.h"
#include "main_window/window_captions.h"
#include "platform/paused_call.h"
#include "platform/qt_text.h"
#include "ui_TMainForm.h"

namespace korvalin {
namespace {

// A search's outcome that found a prompt open looks again this much later.
constexpr int kOutcomeRetryMs = 50;
constexpr int kRestartInterval = 300;

// Every port tried and what happened there, then how to get at the ports that would not open.
QString TriedPortsReport(const PortScanResult& result) {
    QStringList paragraphs{ToQString(TriedPortsText(result.tried))};
    const QString advice = BlockedPortsAdvice(DescribeBlockedPorts(result.inaccessible));
    if (!advice.isEmpty()) {
        paragraphs << advice;
    }
    return paragraphs.join(QStringLiteral("\n\n"));
}

}  // namespace

ConnectionCommands::ConnectionCommands(QObject& parent, Parts parts)
    : QObject(&parent),
      ui_(parts.ui),
      instrument_(parts.instrument),
      prompts_(parts.prompts),
      window_(parts.window),
      splash_(parts.splash),
      status_(parts.status),
      portChoice_(parts.portChoice),
      settings_(parts.settings),
      settingsDirectory_(parts.settingsDirectory),
      foundTextPause_(parts.foundTextPause) {
    restartTimer_ = new QTimer(this);
    restartTimer_->setObjectName(QStringLiteral("RestartTimer"));
    restartTimer_->setInterval(kRestartInterval);
    connect(restartTimer_, &QTimer::timeout, this, &ConnectionCommands::RestartTimerTimer);
    searchWatch_ = new SearchWatch(*this);
    announcePause_ = new PausedCall("FoundTextPause", *this);
    hardwareReset_ = new HardwareReset(*this);
    connect(hardwareReset_, &HardwareReset::Finished, this,
            &ConnectionCommands::HardwareResetFinished);
    connect(ui_.HardwareReset1, &QAction::triggered, this, &ConnectionCommands::HardwareResetClick);
    connect(ui_.SearchForElectronics1, &QAction::triggered, this, [this] {
        window_.Request(PendingAction::SearchElectronics, request_interval::kSearch);
    });
}

void ConnectionCommands::FindElectronics() {
    if (instrument_.Dispatch().Closing() || SearchUnderway()) {
        return;
    }
    // The link must not go while a worker may still use it: let the worker end, then search.
    if (WorkerHoldsLink()) {
        instrument_.Store().RequestStop();
        restartTimer_->start();
        return;
    }
    // A port the old map led to, held open, would lead there still.
    if (portChoice_.ApplyToPortMap() && instrument_.Link()) {
        instrument_.Link()->Disconnect();
    }
    splash_.setWindowTitle(ToQString(kSearchCaption));
    status_.NewAlarmHistory();
    splash_.ShowNow();
    SetSearchCommandsEnabled(false);
    // A search starts from empty data sets and plot defaults, as every link it makes is new.
    instrument_.StartSearch(SearchCallbacks(&ConnectionCommands::SearchEnded));
}

bool ConnectionCommands::SearchUnderway() const {
    return instrument_.Search().Underway() || announcePause_->Pending();
}

// The window gone by then has stopped the search first, and its watch with it.
ElectronicsSearch::Callbacks ConnectionCommands::SearchCallbacks(
    void (ConnectionCommands::*ended)()) {
    return searchWatch_->Watch(
        [this](int port) {
            if (instrument_.Search().Underway()) {
                splash_.SetText(QString::fromStdString(PollingText(port)));
            }
        },
        [this, ended] { (this->*ended)(); });
}

bool ConnectionCommands::OutcomeMayGoOn(void (ConnectionCommands::*ended)()) {
    if (!instrument_.Search().Underway()) {
        return false;  // collected at the exit already
    }
    if (instrument_.Dispatch().Closing()) {
        instrument_.EndSearch();  // the link only, for the shutdown to release
        return false;
    }
    if (prompts_.AnyOpen()) {
        QTimer::singleShot(kOutcomeRetryMs, this, ended);
        return false;
    }
    return true;
}

void ConnectionCommands::SearchEnded() {
    if (!OutcomeMayGoOn(&ConnectionCommands::SearchEnded)) {
        return;
    }
    const ElectronicsSearch::Outcome outcome = instrument_.TakeSearchOutcome();
    status_.NewAlarmHistory();
    if (!outcome.result.found) {
        SearchFailed(outcome.result);
        return;
    }
    AnnounceFound(outcome.result.foundText, [this] { GoLiveAfterSearch(); });
}

void ConnectionCommands::GoLiveAfterSearch() {
    EnterLiveMode();
    instrument_.UsePlotLengths(settings_);
    window_.UpdateCaption();
    RunCurrentViewUnlessPending();
    instrument_.ApplyIndexModeZeroRule();
}

void ConnectionCommands::SearchFailed(const PortScanResult& result) {
    splash_.hide();
    const SearchFailedChoice choice = prompts_.CannotDetect(TriedPortsReport(result));
    if (instrument_.Dispatch().Closing()) {
        return;
    }
    if (choice == SearchFailedChoice::Ignore) {
        EnterDemoMode();
    } else {
        restartTimer_->start();
    }
}

void ConnectionCommands::AnnounceFound(const std::string& foundText, std::function<void()> then) {
    splash_.SetText(QString::fromStdString(foundText));
    announcePause_->Start(foundTextPause_, [this, then = std::move(then)] {
        splash_.hide();
        then();
    });
}

void ConnectionCommands::SetSearchCommandsEnabled(bool on) {
    ui_.HardwareReset1->setEnabled(on);
    ui_.SearchForElectronics1->setEnabled(on);
}

void ConnectionCommands::EnterLiveMode() {
    SetSearchCommandsEnabled(false);
    instrument_.Dispatch().SetDemoMode(false);
    window_.SetCaption(kProgramCaption);
    window_.RefreshControlStates(ControlWrites::All);
    // The layout on screen, not currentView: a waiting switch or save has moved that already.
    window_.LayoutView(instrument_.Dispatch().LayoutOnScreen());
    settings_ = LoadSettings(settingsDirectory_);
    ui_.UnitsBox->setText(QString::fromStdString(settings_.units));
    // The unit state follows the settings just loaded, which may differ from those a data file
    // brought in demonstration mode.
    window_.ShowResolution();
}

void ConnectionCommands::EnterDemoMode() {
    instrument_.Store().Flags().refused = false;
    SetSearchCommandsEnabled(true);
    instrument_.Dispatch().SetDemoMode(true);
    window_.SetCaption(kDemoCaption);
    window_.RefreshControlStates(ControlWrites::All);
    instrument_.UsePlotLengths(settings_);
}

// Reached from a thread's termination handler: while the prompt is open that thread waits for
// it, and the timers that fire in the prompt's modal loop leave the line alone (LineUnavailable).
// A failed reconnection asks again from the event loop, so a user who keeps answering Yes does
// not grow the stack.
void ConnectionCommands::RecoverCommunication() {
    if (instrument_.Dispatch().Closing() || recovering_) {
        return;  // the stop came from the exit, or this loss is being answered already
    }
    recovering_ = true;
    // Never bytes on a line a worker owns.
    if (instrument_.Link() && !instrument_.Store().IsBusy()) {
        instrument_.Link()->StopStreaming();
    }
    const RecoveryChoice choice = prompts_.CommunicationError();
    recovering_ = false;
    if (instrument_.Dispatch().Closing()) {
        return;  // the exit was confirmed meanwhile: the answer is no longer wanted
    }
    switch (choice) {
        case RecoveryChoice::DemoMode:
            // What waited for the electronics is not performed without them.
            window_.Apply(instrument_.Dispatch().DropPending());
            EnterDemoMode();
            if (instrument_.Link()) {
                instrument_.Link()->Disconnect();
            }
            return;
        case RecoveryChoice::SearchAll:
            if (instrument_.Link()) {
                instrument_.Link()->Disconnect();
            }
            // A pending action waits for the search (LineUnavailable) and runs after it.
            restartTimer_->start();
            return;
        case RecoveryChoice::Reconnect:
            if (!instrument_.Link()) {
                // No port to reconnect on: search them all rather than ask again with nothing
                // sent.
                restartTimer_->start();
            } else if (instrument_.Store().IsBusy()) {
                ReconnectWhenLineFree();  // waits for the worker, then tries
            } else {
                Reconnect();
            }
            return;
    }
}

// A worker that still owns the line is asked to stop and the reconnection waits for it on
// RestartTimer: asking again without trying would repeat the prompt with nothing sent.
void ConnectionCommands::ReconnectWhenLineFree() {
    if (instrument_.Dispatch().Closing()) {
        return;
    }
    if (instrument_.Link() && instrument_.Store().IsBusy()) {
        instrument_.Store().RequestStop();
        reconnectDue_ = true;
        restartTimer_->start();
        return;
    }
    if (instrument_.Link()) {
        Reconnect();
    } else {
        RecoverCommunication();
    }
}

// The link goes to the search's thread until the identification is over; the window holds
// none meanwhile, so nothing starts on the line.
void ConnectionCommands::Reconnect() {
    recovering_ = true;
    splash_.SetText(ToQString(kReconnectingText));
    splash_.ShowNow();
    instrument_.StartReconnection(SearchCallbacks(&ConnectionCommands::ReconnectionEnded));
}

void ConnectionCommands::ReconnectionEnded() {
    if (!OutcomeMayGoOn(&ConnectionCommands::ReconnectionEnded)) {
        return;
    }
    const ElectronicsSearch::Outcome outcome = instrument_.TakeSearchOutcome();
    if (!outcome.result.found) {
        splash_.hide();
        recovering_ = false;
        RecoverCommunication();
        return;
    }
    EnterLiveMode();
    instrument_.ApplyIndexModeZeroRule();
    AnnounceFound(outcome.result.foundText, [this] {
        recovering_ = false;
        window_.UpdateCaption();
        RunCurrentViewUnlessPending();
    });
}

void ConnectionCommands::RestartTimerTimer() {
    if (prompts_.AnyOpen()) {
        return;  // the search waits for the prompt's answer: next tick
    }
    if (reconnectDue_) {
        if (instrument_.Store().IsBusy()) {
            return;  // the worker has yet to hand the line back
        }
        restartTimer_->stop();
        reconnectDue_ = false;
        ReconnectWhenLineFree();
        return;
    }
    restartTimer_->stop();
    FindElectronics();
}

bool ConnectionCommands::WorkerHoldsLink() const {
    return instrument_.Store().IsBusy() || WorkerThread::Alive() > 0;
}

bool ConnectionCommands::LineUnavailable() const {
    return prompts_.AnyOpen() || restartTimer_->isActive() || instrument_.Store().IsBusy() ||
           SearchUnderway();
}

void ConnectionCommands::RunCurrentViewUnlessPending() {
    if (!instrument_.Dispatch().HasPending()) {
        window_.RunCurrentView();
    }
}

void ConnectionCommands::Shutdown() {
    announcePause_->Cancel();
    hardwareReset_->Abort();
    instrument_.Search().RequestStop();
    restartTimer_->stop();
}

// Only in demonstration mode, when no thread uses the line. The window answers while the ports
// are pulsed; a search, which would open the same ports, waits for the end.
void ConnectionCommands::HardwareResetClick() {
    if (instrument_.Dispatch().Closing() || !instrument_.Dispatch().DemoMode() ||
        hardwareReset_->Running() || !prompts_.ConfirmWarning(ToQString(kHardwareResetWarning)) ||
        instrument_.Dispatch().Closing()) {
        return;
    }
    splash_.setWindowTitle(ToQString(kHardwareResetCaption));
    splash_.ShowNow();
    SetSearchCommandsEnabled(false);
    hardwareReset_->Start();
}

void ConnectionCommands::HardwareResetFinished() {
    splash_.hide();
    SetSearchCommandsEnabled(instrument_.Dispatch().DemoMode() &&
                             !instrument_.Dispatch().Closing());
}

}  // namespace korvalin
