// The electronics search, live and demonstration mode, and the recovery after a lost connection.

#include <QAction>
#include <QMenu>
#include <QStringList>
#include <QTimer>
#include <QToolButton>
#include <initializer_list>
#include <memory>
#include <utility>

#include "korvalin/electronics_type.h"
#include "korvalin/search_texts.h"
#include "korvalin/settings_file.h"
#include "korvalin/worker_thread.h"
#include "main_form.h"
#include "main_form_controls.h"
#include "qt_text.h"
#include "search_port_hint.h"
#include "serial_port_choice.h"
#include "startup_form.h"
#include "status_panel.h"
#include "ui_TMainForm.h"
#include "window_captions.h"

namespace korvalin {
namespace {

// The low four bits of the frequency/state register: the index mode of the index-mode models.
constexpr std::int32_t kIndexModeMask = 0x0F;

// The commands that need the electronics: on in live operation, off in demonstration mode.
void SetDeviceCommandsEnabled(Ui::TMainForm& ui, bool on) {
    for (QWidget* control : ControlsWithRole(ui, kNeedsElectronics)) {
        control->setEnabled(on);
    }
    const std::initializer_list<QAction*> items{ui.Korvalinversion1,    ui.Savedata1->menuAction(),
                                                ui.Mainwindow1,         ui.Lissajous1,
                                                ui.SignalMonitor1,      ui.EncoderPositionPlot1,
                                                ui.Engineering1,        ui.Resetalarms1,
                                                ui.Interpolation1,      ui.Bandwidth1,
                                                ui.EngineeringDisplay1, ui.AdaptiveGainandOffset1,
                                                ui.LocateIndex1,        ui.ResetPosition1,
                                                ui.Zeroposition1,       ui.Encoder1};
    for (QAction* item : items) {
        item->setEnabled(on);
    }
}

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
    if (dispatcher_.Closing()) {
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
    // A search starts from empty data sets and plot defaults, as every link it makes is new. The
    // old store outlives the scan, which deletes the old link that uses it.
    const std::unique_ptr<AcquisitionStore> previous =
        std::exchange(store_, std::make_unique<AcquisitionStore>());
    const PortScanResult result = ScanForElectronics(
        link_, *store_,
        [this](int port) {
            startup_->SetText(QString::fromStdString(PollingText(port)));
            startup_->repaint();
        },
        readouts_, clock_);
    AttachLink();
    status_->NewAlarmHistory();
    if (!result.found) {
        SearchFailed(result);
        return;
    }
    electronicsType_ = result.typeCode;
    AnnounceFound(result.foundText);
    EnterLiveMode();
    store_->SetPlotLengths(settings_.lissplot, settings_.signalplot, settings_.positionplot);
    UpdateCaption();
    RunCurrentViewUnlessPending();
    if (IsIndexModeModel(electronicsType_) &&
        dispatcher_.LayoutOnScreen() == MainView::StatusAndSetup) {
        LayoutView(MainView::StatusAndSetup);
    }
    // After the layout, which would otherwise bring Reset Position back.
    ApplyIndexModeRule();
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

void TMainForm::AnnounceFound(const std::string& foundText) {
    startup_->SetText(QString::fromStdString(foundText));
    startup_->repaint();
    SpinWait(static_cast<int>(foundTextPause_.count()));
    startup_->hide();
}

void TMainForm::EnterLiveMode() {
    ui_->ResetDataBuffers1->menuAction()->setEnabled(true);
    ui_->SoftwareSystemReset1->setEnabled(true);
    ui_->HardwareReset1->setEnabled(false);
    ui_->SearchForElectronics1->setEnabled(false);
    dispatcher_.SetDemoMode(false);
    setWindowTitle(kProgramCaption);
    SetDeviceCommandsEnabled(*ui_, true);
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
    ui_->HardwareReset1->setEnabled(true);
    ui_->SearchForElectronics1->setEnabled(true);
    ui_->SoftwareSystemReset1->setEnabled(false);
    dispatcher_.SetDemoMode(true);
    setWindowTitle(kDemoCaption);
    SetDeviceCommandsEnabled(*ui_, false);
    ui_->ResetDataBuffers1->menuAction()->setEnabled(false);
    store_->SetPlotLengths(settings_.lissplot, settings_.signalplot, settings_.positionplot);
}

// Asked again after every failed reconnection, in this loop rather than by calling itself, so
// that a user who keeps answering Yes does not grow the stack. Reached from a thread's
// termination handler: while the prompt is open that thread waits for it, and the timers that
// fire in the prompt's modal loop leave the line alone (LineUnavailable).
void TMainForm::RecoverCommunication() {
    if (dispatcher_.Closing() || recovering_) {
        return;  // the stop came from the exit, or this loss is being answered already
    }
    recovering_ = true;
    struct Recovered {
        bool& flag;
        ~Recovered() { flag = false; }
    } recovered{recovering_};
    for (;;) {
        // Never bytes on a line a worker owns.
        if (link_ && !store_->IsBusy()) {
            link_->StopStreaming();
        }
        const RecoveryChoice choice = prompts_->CommunicationError();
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
                    // No port to reconnect on: search them all rather than ask again with
                    // nothing sent.
                    restartTimer_->start();
                    return;
                }
                if (store_->IsBusy()) {
                    ReconnectWhenLineFree();  // waits for the worker, then tries
                    return;
                }
                if (Reconnect()) {
                    return;
                }
                break;
        }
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
    if (!Reconnect()) {
        RecoverCommunication();
    }
}

bool TMainForm::Reconnect() {
    if (!link_) {
        return false;
    }
    startup_->SetText(ToQString(kReconnectingText));
    startup_->ShowNow();
    std::string foundText;
    std::uint8_t typeCode = 0;
    const bool wasOpen = link_->PortOpen();
    bool identified = link_->Identify(foundText, typeCode);
    if (!identified && wasOpen) {
        // A pulled cable or a vanished adapter leaves the held port dead even after the device
        // is back; only a fresh open reaches it.
        link_->Disconnect();
        identified = link_->Identify(foundText, typeCode);
    }
    if (!identified) {
        startup_->hide();
        return false;
    }
    electronicsType_ = typeCode;
    EnterLiveMode();
    ApplyIndexModeRule();
    AnnounceFound(foundText);
    UpdateCaption();
    RunCurrentViewUnlessPending();
    return true;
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
    return prompts_->AnyOpen() || restartTimer_->isActive() || store_->IsBusy();
}

void TMainForm::ApplyIndexModeRule() {
    if (!link_ || !IsIndexModeModel(electronicsType_) ||
        (link_->StateFreq() & kIndexModeMask) == 0) {
        return;
    }
    store_->ClearZero();
    ui_->ResetPositionButton->setEnabled(false);
    ui_->ResetPosition1->setEnabled(false);
}

}  // namespace korvalin
