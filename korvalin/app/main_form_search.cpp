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
    if (dispatcher_.Closing() || SearchUnderway()) {
        return;
    }
    // The link must not go while a worker may still use it: let the worker end, then search.
    if (WorkerHoldsLink()) {
        store_->RequestStop();
        restartTimer_->start();
        return;
    }
    // A port the old map led to, held open, would lead there still.
    if (portChoice_->ApplyToPortMap() && link_) {
        link_->Disconnect();
    }
    startup_->setWindowTitle(ToQString(kSearchCaption));
    status_->NewAlarmHistory();
    startup_->ShowNow();
    SetSearchCommandsEnabled(false);
    // A search starts from empty data sets and plot defaults, as every link it makes is new. The
    // old link goes unclosed, as the search's first port would replace it, before its store.
    link_.reset();
    store_ = std::make_unique<AcquisitionStore>();
    search_.Search(*store_, SearchCallbacks(&TMainForm::SearchEnded));
}

bool TMainForm::SearchUnderway() const {
    return search_.Underway() || announcePause_->Pending();
}

// The window gone by then has stopped the search first, and its watch with it.
ElectronicsSearch::Callbacks TMainForm::SearchCallbacks(void (TMainForm::*ended)()) {
    return searchWatch_->Watch(
        [this](int port) {
            if (search_.Underway()) {
                startup_->SetText(QString::fromStdString(PollingText(port)));
            }
        },
        [this, ended] { (this->*ended)(); });
}

bool TMainForm::OutcomeMayGoOn(void (TMainForm::*ended)()) {
    if (!search_.Underway()) {
        return false;  // collected at the exit already
    }
    if (dispatcher_.Closing()) {
        EndSearch();  // the link only, for the shutdown to release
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
    ElectronicsSearch::Outcome outcome = search_.TakeOutcome();
    link_ = std::move(outcome.link);
    AttachLink();
    status_->NewAlarmHistory();
    if (!outcome.result.found) {
        SearchFailed(outcome.result);
        return;
    }
    electronicsType_ = outcome.result.typeCode;
    AnnounceFound(outcome.result.foundText, [this] { GoLiveAfterSearch(); });
}

void TMainForm::GoLiveAfterSearch() {
    EnterLiveMode();
    store_->SetPlotLengths(settings_.lissplot, settings_.signalplot, settings_.positionplot);
    UpdateCaption();
    RunCurrentViewUnlessPending();
    ApplyIndexModeRule(ReportedStateFreq());
}

void TMainForm::SearchFailed(const PortScanResult& result) {
    startup_->hide();
    const SearchFailedChoice choice = prompts_->CannotDetect(TriedPortsReport(result));
    if (dispatcher_.Closing()) {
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
    dispatcher_.SetDemoMode(false);
    setWindowTitle(kProgramCaption);
    ApplyControlStates(ControlWrites::All);
    // The layout on screen, not currentView: a waiting switch or save has moved that already.
    LayoutView(dispatcher_.LayoutOnScreen());
    settings_ = LoadSettings(settingsDirectory_);
    ui_->UnitsBox->setText(QString::fromStdString(settings_.units));
    // The unit state follows the settings just loaded, which may differ from those a data file
    // brought in demonstration mode.
    maxInterpolation_ = MaxInterpolation(electronicsType_);
    ShowResolution();
}

void TMainForm::ShowResolution() {
    if (link_) {
        const std::string resolution = UpdateResolution(
            settings_, units_, {link_->InterpDepth(), electronicsType_, maxInterpolation_});
        ui_->ResolutionBox->setText(QString::fromStdString(resolution));
    }
}

void TMainForm::EnterDemoMode() {
    store_->Flags().refused = false;
    SetSearchCommandsEnabled(true);
    dispatcher_.SetDemoMode(true);
    setWindowTitle(kDemoCaption);
    ApplyControlStates(ControlWrites::All);
    store_->SetPlotLengths(settings_.lissplot, settings_.signalplot, settings_.positionplot);
}

// Reached from a thread's termination handler: while the prompt is open that thread waits for
// it, and the timers that fire in the prompt's modal loop leave the line alone (LineUnavailable).
// A failed reconnection asks again from the event loop, so a user who keeps answering Yes does
// not grow the stack.
void TMainForm::RecoverCommunication() {
    if (dispatcher_.Closing() || recovering_) {
        return;  // the stop came from the exit, or this loss is being answered already
    }
    recovering_ = true;
    // Never bytes on a line a worker owns.
    if (link_ && !store_->IsBusy()) {
        link_->StopStreaming();
    }
    const RecoveryChoice choice = prompts_->CommunicationError();
    recovering_ = false;
    if (dispatcher_.Closing()) {
        return;  // the exit was confirmed meanwhile: the answer is no longer wanted
    }
    switch (choice) {
        case RecoveryChoice::DemoMode:
            // What waited for the electronics is not performed without them.
            DropPendingAction();
            EnterDemoMode();
            if (link_) {
                link_->Disconnect();
            }
            return;
        case RecoveryChoice::SearchAll:
            if (link_) {
                link_->Disconnect();
            }
            // A pending action waits for the search (LineUnavailable) and runs after it.
            restartTimer_->start();
            return;
        case RecoveryChoice::Reconnect:
            if (!link_) {
                // No port to reconnect on: search them all rather than ask again with nothing
                // sent.
                restartTimer_->start();
            } else if (store_->IsBusy()) {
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
    if (dispatcher_.Closing()) {
        return;
    }
    if (link_ && store_->IsBusy()) {
        store_->RequestStop();
        reconnectDue_ = true;
        restartTimer_->start();
        return;
    }
    if (link_) {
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
    search_.Reconnect(std::move(link_), SearchCallbacks(&TMainForm::ReconnectionEnded));
}

void TMainForm::ReconnectionEnded() {
    if (!OutcomeMayGoOn(&TMainForm::ReconnectionEnded)) {
        return;
    }
    ElectronicsSearch::Outcome outcome = search_.TakeOutcome();
    link_ = std::move(outcome.link);
    if (!outcome.result.found) {
        startup_->hide();
        recovering_ = false;
        RecoverCommunication();
        return;
    }
    electronicsType_ = outcome.result.typeCode;
    EnterLiveMode();
    ApplyIndexModeRule(ReportedStateFreq());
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
        if (store_->IsBusy()) {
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
    return store_->IsBusy() || WorkerThread::Alive() > 0;
}

bool TMainForm::LineUnavailable() const {
    return prompts_->AnyOpen() || restartTimer_->isActive() || store_->IsBusy() || SearchUnderway();
}

}  // namespace korvalin
