// The electronics search, live and demonstration mode, and the recovery after a lost connection.

#include <QAction>
#include <QStringList>
#include <QTimer>
#include <memory>
#include <utility>

#include "korvalin/electronics_type.h"
#include "korvalin/search_texts.h"
#include "korvalin/settings_file.h"
#include "korvalin/worker_thread.h"
#include "main_form.h"
#include "paused_call.h"
#include "qt_text.h"
#include "search_port_hint.h"
#include "search_watch.h"
#include "serial_port_choice.h"
#include "startup_form.h"
#include "status_panel.h"
#include "ui_TMainForm.h"
#include "window_captions.h"

namespace korvalin {
namespace {

// A search's outcome that found a prompt open looks again this much later.
constexpr int kOutcomeRetryMs = 50;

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

void TMainForm::FindElectronics() {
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
    if (portChoice_->ApplyToPortMap() && instrument_.Link()) {
        instrument_.Link()->Disconnect();
    }
    startup_->setWindowTitle(ToQString(kSearchCaption));
    status_->NewAlarmHistory();
    startup_->ShowNow();
    SetSearchCommandsEnabled(false);
    // A search starts from empty data sets and plot defaults, as every link it makes is new.
    instrument_.StartSearch(SearchCallbacks(&TMainForm::SearchEnded));
}

bool TMainForm::SearchUnderway() const {
    return instrument_.Search().Underway() || announcePause_->Pending();
}

// The window gone by then has stopped the search first, and its watch with it.
ElectronicsSearch::Callbacks TMainForm::SearchCallbacks(void (TMainForm::*ended)()) {
    return searchWatch_->Watch(
        [this](int port) {
            if (instrument_.Search().Underway()) {
                startup_->SetText(QString::fromStdString(PollingText(port)));
            }
        },
        [this, ended] { (this->*ended)(); });
}

bool TMainForm::OutcomeMayGoOn(void (TMainForm::*ended)()) {
    if (!instrument_.Search().Underway()) {
        return false;  // collected at the exit already
    }
    if (instrument_.Dispatch().Closing()) {
        instrument_.EndSearch();  // the link only, for the shutdown to release
        return false;
    }
    if (prompts_->AnyOpen()) {
        QTimer::singleShot(kOutcomeRetryMs, this, ended);
        return false;
    }
    return true;
}

void TMainForm::SearchEnded() {
    if (!OutcomeMayGoOn(&TMainForm::SearchEnded)) {
        return;
    }
    const ElectronicsSearch::Outcome outcome = instrument_.TakeSearchOutcome();
    status_->NewAlarmHistory();
    if (!outcome.result.found) {
        SearchFailed(outcome.result);
        return;
    }
    AnnounceFound(outcome.result.foundText, [this] { GoLiveAfterSearch(); });
}

void TMainForm::GoLiveAfterSearch() {
    EnterLiveMode();
    instrument_.Store().SetPlotLengths(settings_.lissplot, settings_.signalplot,
                                       settings_.positionplot);
    UpdateCaption();
    RunCurrentViewUnlessPending();
    instrument_.ApplyIndexModeZeroRule();
}

void TMainForm::SearchFailed(const PortScanResult& result) {
    startup_->hide();
    const SearchFailedChoice choice = prompts_->CannotDetect(TriedPortsReport(result));
    if (instrument_.Dispatch().Closing()) {
        return;
    }
    if (choice == SearchFailedChoice::Ignore) {
        EnterDemoMode();
    } else {
        restartTimer_->start();
    }
}

void TMainForm::AnnounceFound(const std::string& foundText, std::function<void()> then) {
    startup_->SetText(QString::fromStdString(foundText));
    announcePause_->Start(foundTextPause_, [this, then = std::move(then)] {
        startup_->hide();
        then();
    });
}

void TMainForm::SetSearchCommandsEnabled(bool on) {
    ui_->HardwareReset1->setEnabled(on);
    ui_->SearchForElectronics1->setEnabled(on);
}

void TMainForm::EnterLiveMode() {
    SetSearchCommandsEnabled(false);
    instrument_.Dispatch().SetDemoMode(false);
    setWindowTitle(kProgramCaption);
    ApplyControlStates(ControlWrites::All);
    // The layout on screen, not currentView: a waiting switch or save has moved that already.
    LayoutView(instrument_.Dispatch().LayoutOnScreen());
    settings_ = LoadSettings(settingsDirectory_);
    ui_->UnitsBox->setText(QString::fromStdString(settings_.units));
    // The unit state follows the settings just loaded, which may differ from those a data file
    // brought in demonstration mode.
    maxInterpolation_ = MaxInterpolation(instrument_.ElectronicsType());
    ShowResolution();
}

void TMainForm::ShowResolution() {
    if (instrument_.Link()) {
        const std::string resolution = UpdateResolution(
            settings_, units_,
            {instrument_.Link()->InterpDepth(), instrument_.ElectronicsType(), maxInterpolation_});
        ui_->ResolutionBox->setText(QString::fromStdString(resolution));
    }
}

void TMainForm::EnterDemoMode() {
    instrument_.Store().Flags().refused = false;
    SetSearchCommandsEnabled(true);
    instrument_.Dispatch().SetDemoMode(true);
    setWindowTitle(kDemoCaption);
    ApplyControlStates(ControlWrites::All);
    instrument_.Store().SetPlotLengths(settings_.lissplot, settings_.signalplot,
                                       settings_.positionplot);
}

// Reached from a thread's termination handler: while the prompt is open that thread waits for
// it, and the timers that fire in the prompt's modal loop leave the line alone (LineUnavailable).
// A failed reconnection asks again from the event loop, so a user who keeps answering Yes does
// not grow the stack.
void TMainForm::RecoverCommunication() {
    if (instrument_.Dispatch().Closing() || recovering_) {
        return;  // the stop came from the exit, or this loss is being answered already
    }
    recovering_ = true;
    // Never bytes on a line a worker owns.
    if (instrument_.Link() && !instrument_.Store().IsBusy()) {
        instrument_.Link()->StopStreaming();
    }
    const RecoveryChoice choice = prompts_->CommunicationError();
    recovering_ = false;
    if (instrument_.Dispatch().Closing()) {
        return;  // the exit was confirmed meanwhile: the answer is no longer wanted
    }
    switch (choice) {
        case RecoveryChoice::DemoMode:
            // What waited for the electronics is not performed without them.
            DropPendingAction();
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
void TMainForm::ReconnectWhenLineFree() {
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
void TMainForm::Reconnect() {
    recovering_ = true;
    startup_->SetText(ToQString(kReconnectingText));
    startup_->ShowNow();
    instrument_.StartReconnection(SearchCallbacks(&TMainForm::ReconnectionEnded));
}

void TMainForm::ReconnectionEnded() {
    if (!OutcomeMayGoOn(&TMainForm::ReconnectionEnded)) {
        return;
    }
    const ElectronicsSearch::Outcome outcome = instrument_.TakeSearchOutcome();
    if (!outcome.result.found) {
        startup_->hide();
        recovering_ = false;
        RecoverCommunication();
        return;
    }
    EnterLiveMode();
    instrument_.ApplyIndexModeZeroRule();
    AnnounceFound(outcome.result.foundText, [this] {
        recovering_ = false;
        UpdateCaption();
        RunCurrentViewUnlessPending();
    });
}

void TMainForm::RestartTimerTimer() {
    if (prompts_->AnyOpen()) {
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

bool TMainForm::WorkerHoldsLink() const {
    return instrument_.Store().IsBusy() || WorkerThread::Alive() > 0;
}

bool TMainForm::LineUnavailable() const {
    return prompts_->AnyOpen() || restartTimer_->isActive() || instrument_.Store().IsBusy() ||
           SearchUnderway();
}

}  // namespace korvalin
