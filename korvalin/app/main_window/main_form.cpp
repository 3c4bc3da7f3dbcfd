#include "main_window/main_form.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QTimer>
#include <chrono>
#include <thread>

#include "commands/assistant_commands.h"
#include "commands/connection_commands.h"
#include "commands/data_file_commands.h"
#include "commands/engineering_window_commands.h"
#include "commands/help_commands.h"
#include "commands/plot_commands.h"
#include "commands/serial_port_choice.h"
#include "commands/view_commands.h"
#include "core/plots/plot_threads.h"
#include "core/settings/settings_file.h"
#include "core/threads/worker_thread.h"
#include "core/views/status/main_thread.h"
#include "dialogs/startup_form.h"
#include "main_window/main_form_controls.h"
#include "main_window/status_panel.h"
#include "platform/focus_marks.h"
#include "plots/plot_views.h"
#include "prompts/prompt_texts.h"
#include "prompts/qt_user_prompts.h"
#include "ui_TMainForm.h"

namespace korvalin {
namespace {

// GenTimer fired while a prompt's modal loop is on the stack: the shutdown waits for workers
// whose termination handler may be lower on that stack, so it runs once the stack has unwound.
constexpr int kShutdownRetryMs = 50;
// How long the shutdown waits for a worker that has been asked to stop.
constexpr auto kWorkerEndTimeout = std::chrono::seconds(5);
// Disabled controls: dimmer than the white of the enabled ones.
const QColor kDisabledText(110, 110, 110);

}  // namespace

TMainForm::TMainForm(MainFormSetup setup, QWidget* parent)
    : QMainWindow(parent),
      ui_(std::make_unique<Ui::TMainForm>()),
      clock_(setup.clock ? *setup.clock : DefaultClock()),
      dataDirectory_(std::move(setup.dataDirectory)),
      settingsDirectory_(std::move(setup.settingsDirectory)),
      shutdownPause_(setup.shutdownPause) {
    ui_->setupUi(this);
    if (!setup.prompts) {
        // The help is made just below; a search prompt opens only once the window is made.
        setup.prompts = std::make_unique<QtUserPrompts>(*this, [this] { help_->ShowPromptHelp(); });
    }
    prompts_ = std::make_unique<GuardedPrompts>(std::move(setup.prompts));
    help_ = new HelpCommands(*this, *ui_, *prompts_, dataDirectory_);
    ShowFocusMarks();
    ApplyColours();
    ApplyWindowDesign(setup.screen.value_or(ScreenInfo::Primary()));
    CreateGenTimer();
    startup_ = new TStartup(this);
    startup_->setObjectName(QStringLiteral("Startup"));

    settings_ = LoadSettings(settingsDirectory_);
    readouts_.Attach(*ui_->InterpolationBox, *ui_->FrequencyBox);
    status_ = std::make_unique<StatusPanel>(*ui_, settings_, units_);
    status_->SetBarGeometry(BarHeight(), ui_->SignalBar->y() - kPointerHalfHeight);
    plotArea_ = std::make_unique<PlotViews>(*ui_, *status_, settings_, units_,
                                            instrument_.ElectronicsType());
    instrument_.ShowElapsedOn(status_.get());
    instrument_.Threads().Set(
        DataFileKind::SetupStatus, [this](AcquisitionMode mode, const LineAccess& line) {
            return std::make_unique<MainThread>(line, mode, hop_, *status_, *this, clock_);
        });
    RegisterPlotThreads(instrument_.Threads(), hop_, plotArea_->Signal(), plotArea_->Strength(),
                        plotArea_->Position(), *this, clock_);

    engineering_ = new EngineeringWindowCommands(*this, *ui_, instrument_, *prompts_, *this, hop_);
    plots_ = new PlotCommands(*this, *ui_, instrument_, *prompts_, *this, settings_, units_,
                              settingsDirectory_);
    CreateDialogs();
    portChoice_ = new SerialPortChoice(
        settingsDirectory_, *prompts_, setup.portsVariableWins, *this,
        {[this] { Request(PendingAction::SearchElectronics, request_interval::kSearch); },
         [this] { return instrument_.Dispatch().DemoMode(); }});
    connect(ui_->SerialPort1, &QAction::triggered, portChoice_, &SerialPortChoice::ShowDialog);
    connection_ = new ConnectionCommands(
        *this, {*ui_, instrument_, *prompts_, *this, *startup_, *status_, *portChoice_, settings_,
                settingsDirectory_, setup.foundTextPause});
    ConnectDeviceCommands();
    viewCommands_ = new ViewCommands(
        *this, {*ui_, instrument_, *this, *status_, *devices_, *engineering_, *connection_,
                [this](const PendingRequest& request) { Perform(request); }});
    ConnectLayoutCommands();
    dataFiles_ =
        new DataFileCommands(*this, *ui_, instrument_, *prompts_, *this, settings_, units_);
    connect(ui_->Exit1, &QAction::triggered, this, &QWidget::close);
    assistant_ = new AssistantCommands(*this, *ui_->InstallationAssistant1, *this);

    LayoutView(MainView::StatusAndSetup);
    UpdateCaption();
}

TSerialPortForm& TMainForm::SerialPortDialog() {
    return portChoice_->Dialog();
}

const PortChoice& TMainForm::CurrentPortChoice() const {
    return portChoice_->Current();
}

TMainForm::~TMainForm() {
    // The assistant refers to every part of the window.
    assistant_->Destroy();
    // The search's thread ends first, and its link comes back to be released with the rest.
    instrument_.EndSearch();
    // A thread still running holds the link and the displays: ask it to stop and let it end
    // before they go.
    instrument_.RequestFinalStop();
    hop_.Shutdown();
    ReleaseLinkAfterWorkers();
}

void TMainForm::ApplyColours() {
    QWidget* client = ui_->ClientArea;
    QPalette palette = client->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::Button, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::ButtonText, Qt::white);
    for (QPalette::ColorRole role : {QPalette::ButtonText, QPalette::WindowText, QPalette::Text}) {
        palette.setColor(QPalette::Disabled, role, kDisabledText);
    }
    client->setPalette(palette);
    client->setAutoFillBackground(true);
    for (const ControlRoles& row : MainFormControlRoles()) {
        if ((row.roles & kOwnTextColour) != 0) {
            QWidget* widget = row.control(*ui_);
            QPalette own = widget->palette();
            own.setColor(QPalette::WindowText, row.textColour);
            widget->setPalette(own);
        }
    }
}

void TMainForm::CreateGenTimer() {
    genTimer_ = new QTimer(this);
    genTimer_->setObjectName(QStringLiteral("GenTimer"));
    genTimer_->setInterval(static_cast<int>(shutdownPause_.count()));
    connect(genTimer_, &QTimer::timeout, this, &TMainForm::GenTimerTimer);
}

void TMainForm::SetWaitCursor(bool on) {
    if (on == waitCursor_) {
        return;
    }
    waitCursor_ = on;
    if (on) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

void TMainForm::FormActivate() {
    update();
    const MainView view = instrument_.Dispatch().CurrentView();
    if (view == MainView::Engineering) {
        engineering_->BringUp();
    } else if (view != MainView::StatusAndSetup) {
        plotArea_->ClearPlotArea();
    }
}

bool TMainForm::EngineeringWritesEnabled() const {
    return engineering_->WritesEnabled();
}

// Activated or restored while the engineering window is the view: that window comes back in
// front of it. Only this part of FormActivate runs here; the plots keep their pictures through
// any activation, so there is nothing to clear and redraw.
void TMainForm::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    const bool activated = event->type() == QEvent::ActivationChange && isActiveWindow();
    const bool restored = event->type() == QEvent::WindowStateChange && !isMinimized();
    if ((activated || restored) && instrument_.Dispatch().CurrentView() == MainView::Engineering) {
        engineering_->BringUp();
    }
}

void TMainForm::closeEvent(QCloseEvent* event) {
    if (terminated_) {
        event->accept();
        return;
    }
    CloseAll(event);
}

// Closing always asks. Yes starts the shutdown, which GenTimer finishes 1400 ms later, the time a
// worker needs to see its stop request; the close request itself is always refused here.
void TMainForm::CloseAll(QCloseEvent* event) {
    event->ignore();
    if (instrument_.Dispatch().Closing()) {
        return;
    }
    if (!prompts_->ConfirmClose()) {
        FormActivate();
        return;
    }
    // Before anything else ends: from here on nothing of the assistant runs.
    assistant_->EndForExit();
    BeginShutdown();
    SetWaitCursor(true);
    startup_->SetText(kShuttingDownText);
    startup_->setWindowTitle(kShuttingDownCaption);
    startup_->ShowNow();
    genTimer_->start(static_cast<int>(shutdownPause_.count()));
}

// A pending view switch performed now would start a thread after the stop request, and a search
// or a reconnection would take the line from under the ending thread.
void TMainForm::BeginShutdown() {
    // What waited for a pause is not wanted any more; the search ends after its current port
    // and GenTimer collects it.
    viewCommands_->CancelSettle();
    connection_->Shutdown();
    Apply(instrument_.Dispatch().Shutdown());
    // Also in demonstration mode, where a replay may run: only flags change, never the line.
    instrument_.RequestFinalStop();
    // A prompt still open below the close prompt (a recovery or search prompt) ends unanswered.
    prompts_->Dismiss();
}

void TMainForm::GenTimerTimer() {
    if (prompts_->AnyOpen()) {
        genTimer_->start(kShutdownRetryMs);
        return;
    }
    genTimer_->stop();
    instrument_.EndSearch();
    if (!instrument_.Dispatch().DemoMode()) {
        SaveSettings(settingsDirectory_, settings_);
    }
    SetWaitCursor(false);
    // Workers still waiting for the main thread are released: they settle the line on their own
    // thread and end.
    hop_.Shutdown();
    if (!instrument_.Dispatch().DemoMode()) {
        ReleaseLinkAfterWorkers();
    }
    startup_->hide();
    terminated_ = true;
    emit Terminated();
}

void TMainForm::ReleaseLinkAfterWorkers() {
    instrument_.ReleaseAfterWorkers(kWorkerEndTimeout);
}

}  // namespace korvalin
