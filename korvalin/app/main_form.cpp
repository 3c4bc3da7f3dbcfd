/*
 * Sets up the main window's colours, fonts and timers, and runs its shutdown in two stages. A
 * close request passes through closeEvent to CloseAll, which refuses it, asks the user and, on
 * yes, shows the shutdown splash and starts genTimer_. When that fires, GenTimerTimer ends the
 * workers, sets terminated_ and emits Terminated; from then on a close event is accepted. Once the
 * user has confirmed, closing_ keeps further close requests from asking again or restarting the
 * timer.
 */
#include "main_form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QTimer>
#include <QUrl>
#include <chrono>

#include "form_fonts.h"
#include "korvalin/worker_thread.h"
#include "prompt_texts.h"
#include "qt_user_prompts.h"
#include "startup_form.h"
#include "ui_TMainForm.h"

namespace korvalin {
namespace {

constexpr int kReadWriteDesignInterval = 100;
constexpr int kGenInterval = 1400;
constexpr int kRestartInterval = 300;
// How long the shutdown waits for a worker that has been asked to stop.
constexpr auto kWorkerEndTimeout = std::chrono::seconds(5);

// The buttons whose font follows the mouse: the normal font of BitBtn1 until hovered.
const char* const kSpeedButtons[] = {
    "AcquireButton",       "StopButton",          "ReviewButton",
    "FastButton",          "CenterIndexButton",   "SetInterpolationButton",
    "SetFrequencyButton",  "EncoderSignalButton", "SignalStrengthButton",
    "PositionButton",      "ResetAlarmsButton",   "AlarmHistoryButton",
    "ResetPositionButton",
};

struct ColouredText {
    const char* name;
    QColor colour;
};
const ColouredText kColouredTexts[] = {
    {"YAxisTextTop", QColor(0, 255, 0)}, {"YAxisTextBottom", QColor(255, 0, 0)},
    {"LogoText1", QColor(255, 0, 0)},    {"LogoText2", QColor(255, 0, 0)},
    {"LogoText3", QColor(255, 0, 0)},
};

}  // namespace

TMainForm::TMainForm(MainFormSetup setup, QWidget* parent)
    : QMainWindow(parent),
      ui_(std::make_unique<Ui::TMainForm>()),
      prompts_(std::move(setup.prompts)),
      dataDirectory_(std::move(setup.dataDirectory)),
      settingsDirectory_(std::move(setup.settingsDirectory)) {
    // Creates the widgets that the colour and font steps below look up, so it has to run first.
    ui_->setupUi(this);
    if (!prompts_) {
        prompts_ = std::make_unique<QtUserPrompts>(*this, [this] { ShowPromptHelp(); });
    }
    ApplyColours();
    ApplyFonts();
    CreateTimers();
    // The window is the Qt parent and deletes the splash, so the plain pointer startup_ needs no
    // delete.
    startup_ = new TStartup(this);
    startup_->setObjectName(QStringLiteral("Startup"));
    connect(ui_->Exit1, &QAction::triggered, this, &QWidget::close);
}

TMainForm::~TMainForm() = default;

void TMainForm::ApplyColours() {
    QWidget* client = ui_->ClientArea;
    QPalette palette = client->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::Button, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::ButtonText, Qt::white);
    client->setPalette(palette);
    // A plain child widget does not fill its own background by default, so the black Window colour
    // needs this to show.
    client->setAutoFillBackground(true);
    for (const ColouredText& text : kColouredTexts) {
        if (auto* widget = client->findChild<QWidget*>(QString::fromLatin1(text.name))) {
            // Starts from the palette the widget already has, so only its text colour changes and
            // the black set on the client area above is kept.
            QPalette own = widget->palette();
            own.setColor(QPalette::WindowText, text.colour);
            widget->setPalette(own);
        }
    }
}

void TMainForm::ApplyFonts() {
    ui_->ClientArea->setFont(PixelFont(13, true));
    ui_->EncoderPositionText->setFont(PixelFont(32, true));
    // Set before the loop below, which copies this font to the speed buttons.
    ui_->BitBtn1->setFont(PixelFont(12, false));
    ui_->BitBtn2->setFont(PixelFont(15, true));
    for (const char* name : kSpeedButtons) {
        // A name that matches no button is skipped silently, so renaming a button in the form
        // means changing kSpeedButtons too.
        if (auto* button =
                ui_->ClientArea->findChild<QAbstractButton*>(QString::fromLatin1(name))) {
            button->setFont(ui_->BitBtn1->font());
        }
    }
}

// The timers are created stopped. A QTimer repeats by default, but each handler here stops its own
// timer first, so one start gives one tick: genTimer_ started at the confirmation fires once, 1400
// ms later.
void TMainForm::CreateTimers() {
    auto make = [this](const char* name, int interval, void (TMainForm::*handler)()) {
        auto* timer = new QTimer(this);
        timer->setObjectName(QString::fromLatin1(name));
        timer->setInterval(interval);
        connect(timer, &QTimer::timeout, this, handler);
        return timer;
    };
    readWriteTimer_ =
        make("ReadWriteTimer", kReadWriteDesignInterval, &TMainForm::ReadWriteTimerTimer);
    genTimer_ = make("GenTimer", kGenInterval, &TMainForm::GenTimerTimer);
    restartTimer_ = make("RestartTimer", kRestartInterval, &TMainForm::RestartTimerTimer);
}

void TMainForm::ShowPromptHelp() {
    QDesktopServices::openUrl(
        QUrl::fromLocalFile(dataDirectory_ + QStringLiteral("/help/index.html")));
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
    if (closing_) {
        return;
    }
    if (!prompts_->ConfirmClose()) {
        // closing_ is still false here, so the next close request asks again.
        update();
        return;
    }
    closing_ = true;
    // Override cursors form a stack; the single restore in GenTimerTimer matches this one push.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    startup_->SetText(kShuttingDownText);
    startup_->setWindowTitle(kShuttingDownCaption);
    startup_->ShowNow();
    genTimer_->start();
}

void TMainForm::GenTimerTimer() {
    genTimer_->stop();
    QApplication::restoreOverrideCursor();
    // Workers still waiting for the main thread are released, so they can end.
    hop_.Shutdown();
    // Has to come after the hop's release: this call blocks the main thread, and a worker still
    // waiting for that thread could not end.
    WorkerThread::WaitUntilAllEnded(kWorkerEndTimeout);
    startup_->hide();
    // Set before the signal, so that a close made in response to Terminated is accepted instead of
    // going through CloseAll.
    terminated_ = true;
    emit Terminated();
}

void TMainForm::RestartTimerTimer() {
    restartTimer_->stop();
}

void TMainForm::ReadWriteTimerTimer() {
    readWriteTimer_->stop();
}

}  // namespace korvalin
