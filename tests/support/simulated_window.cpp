#include "simulated_window.h"

#include <stdlib.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include "bvcmds.h"
#include "commands/connection_commands.h"
#include "core/electronics/port_scan.h"

namespace korvalin::testing_support {
namespace {

std::filesystem::path Under(const QTemporaryDir& directory, const char* name) {
    return std::filesystem::path(directory.path().toStdString()) / name;
}

}  // namespace

SimulatedWindow::SimulatedWindow()
    : settingsDirectory_(Under(directory_, "settings")),
      simulator_(Under(directory_, "links")),
      ownedPrompts_(std::make_unique<ScriptedPrompts>()),
      prompts_(ownedPrompts_.get()) {
    std::filesystem::create_directories(settingsDirectory_);
    // Nothing is found until the test starts the simulator.
    setenv("BVCMDS_PORTS", "", 1);
}

SimulatedWindow::~SimulatedWindow() {
    DestroyWindow();
    for (int port = kFirstScannedPort; port <= kLastScannedPort; ++port) {
        ClosePort(port);
    }
    simulator_.stop();
    unsetenv("BVCMDS_PORTS");
    // A test that failed half-way through a command leaves no hourglass to the next.
    while (QApplication::overrideCursor() != nullptr) {
        QApplication::restoreOverrideCursor();
    }
}

sim::Port& SimulatedWindow::Add(const sim::PortConfig& config) {
    return simulator_.addPort(config);
}

void SimulatedWindow::StartSimulator() {
    simulator_.start();
    setenv("BVCMDS_PORTS", simulator_.portsValue().c_str(), 1);
}

TMainForm& SimulatedWindow::Window() {
    if (!window_) {
        MainFormSetup setup;
        setup.prompts = std::move(ownedPrompts_);
        setup.settingsDirectory = settingsDirectory_;
        setup.dataDirectory = dataDirectory_.isEmpty()
                                  ? QString::fromStdString(Under(directory_, "data").string())
                                  : dataDirectory_;
        // The found text stays on the splash long enough to be seen, not the program's second.
        setup.foundTextPause = std::chrono::milliseconds(50);
        if (shutdownPause_) {
            setup.shutdownPause = *shutdownPause_;
        }
        setup.screen = screen_;
        // The simulator's ports play the machine's serial devices: a port chosen in the window
        // narrows the search to one of them.
        setup.portsVariableWins = false;
        window_ = std::make_unique<TMainForm>(std::move(setup));
        window_->show();
    }
    return *window_;
}

void SimulatedWindow::DestroyWindow() {
    if (window_) {
        prompts_ = nullptr;
        window_.reset();
    }
}

// A machine loaded far beyond its cores can make the in-process simulator miss the search's
// 50 ms answers. The tests that start live are about what follows, so a missed search is tried
// again, and the prompt it gave is not counted.
bool SimulatedWindow::GoLive() {
    constexpr int kSearches = 3;
    TMainForm& window = Window();
    // A window with the real prompts would stop at the first "Cannot Detect": one search only.
    const int searches = prompts_ != nullptr ? kSearches : 1;
    const qsizetype asked = prompts_ != nullptr ? prompts_->asked.size() : 0;
    const qsizetype unexpected = prompts_ != nullptr ? prompts_->unexpected.size() : 0;
    for (int search = 0; search < searches; ++search) {
        if (!Search(window)) {
            return false;
        }
        if ((!window.Device().Dispatch().DemoMode() && window.Device().Link() != nullptr) ||
            prompts_ == nullptr) {
            break;
        }
        prompts_->asked.erase(prompts_->asked.begin() + asked, prompts_->asked.end());
        prompts_->unexpected.erase(prompts_->unexpected.begin() + unexpected,
                                   prompts_->unexpected.end());
    }
    return !window.Device().Dispatch().DemoMode() && window.Device().Link() != nullptr &&
           WaitFor([&] {
               return window.Device()
                          .Store()
                          .Ring(DataFileKind::SetupStatus)
                          .control.fill.WriteIndex() > 0;
           });
}

bool SimulatedWindow::Search(TMainForm& window) {
    window.Connection().FindElectronics();
    return WaitFor([&] { return !window.Connection().SearchUnderway(); }, std::chrono::seconds(30));
}

bool SimulatedWindow::DispatcherIdle() {
    return !Find<QTimer>("ReadWriteTimer")->isActive() &&
           !Find<QTimer>("SettlePause")->isActive() && !Window().Connection().SearchUnderway();
}

bool SimulatedWindow::SwitchTo(const char* button, MainView view) {
    Find<QToolButton>(button)->click();
    return WaitFor([&] { return DispatcherIdle(); }) &&
           Window().Device().Dispatch().CurrentView() == view;
}

int SimulatedWindow::Asked(const QString& question) const {
    return prompts_ != nullptr ? static_cast<int>(prompts_->asked.count(question)) : 0;
}

bool SimulatedWindow::WaitFor(const std::function<bool()>& condition,
                              std::chrono::milliseconds timeout) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() >= timeout.count()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

void SimulatedWindow::Pump(std::chrono::milliseconds duration) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < duration.count()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
}

}  // namespace korvalin::testing_support
