#pragma once

// A main window with scripted prompts and a settings directory of its own, in front of
// simulated electronics: the test adds ports, starts the simulator (which points the library at
// them and nothing else), then makes the window. Teardown ends the window's threads before the
// ports go, and closes every port the library holds, since its port table outlives a test.

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QWidget>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "korvalin_sim/simulator.h"
#include "main_window/main_form.h"
#include "scripted_prompts.h"
#include "test_electronics.h"

namespace korvalin::testing_support {

class SimulatedWindow {
  public:
    SimulatedWindow();
    ~SimulatedWindow();
    SimulatedWindow(const SimulatedWindow&) = delete;
    SimulatedWindow& operator=(const SimulatedWindow&) = delete;

    sim::Port& Add(const sim::PortConfig& config);
    sim::Simulator& Simulator() { return simulator_; }
    // Starts serving and sets BVCMDS_PORTS to the simulated ports.
    void StartSimulator();

    // The window, made and shown on first use. Answers queued in Prompts() before that are
    // there for its first search.
    TMainForm& Window();
    ScriptedPrompts& Prompts() { return *prompts_; }
    // Before the window is made: GenTimer's pause (the program's own unless set).
    void SetShutdownPause(std::chrono::milliseconds pause) { shutdownPause_ = pause; }
    // Before the window is made: the screen it lays itself out for. The medium design, in a
    // normal window, unless told otherwise.
    void SetScreen(const ScreenInfo& screen) { screen_ = screen; }
    // Before the window is made: where it finds its help pages (an empty folder of the test's
    // own unless set).
    void SetDataDirectory(const QString& directory) { dataDirectory_ = directory; }
    const std::filesystem::path& SettingsDirectory() const { return settingsDirectory_; }
    // Ends the window (its threads first), as the teardown does.
    void DestroyWindow();

    template <typename T>
    T* Find(const char* name) {
        return Window().findChild<T*>(QString::fromLatin1(name));
    }

    // Starts a search and handles events until it is over: the found text read and the window
    // live, or the Cannot Detect prompt answered. False when it did not end in time.
    [[nodiscard]] static bool Search(TMainForm& window);
    // With the simulator started: the first search finds the electronics and the status
    // thread stores samples.
    [[nodiscard]] bool GoLive();
    // The dispatcher has nothing left to do: no tick armed, no settle pause running, no search
    // or reconnection underway.
    bool DispatcherIdle();
    // Clicks a view button and waits until the dispatcher has performed the switch to `view`.
    [[nodiscard]] bool SwitchTo(const char* button, MainView view);
    // How often `question` was asked ("CommunicationError", "CannotDetect", ...).
    int Asked(const QString& question) const;

    // Handles events until `condition` holds or the time is up; true when it holds.
    static bool WaitFor(const std::function<bool()>& condition,
                        std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Handles events for this long.
    static void Pump(std::chrono::milliseconds duration);

  private:
    QTemporaryDir directory_;
    std::filesystem::path settingsDirectory_;
    sim::Simulator simulator_;
    std::unique_ptr<ScriptedPrompts> ownedPrompts_;
    ScriptedPrompts* prompts_ = nullptr;
    std::unique_ptr<TMainForm> window_;
    std::optional<std::chrono::milliseconds> shutdownPause_;
    QString dataDirectory_;
    ScreenInfo screen_{QSize(1280, 800), 96};
};

}  // namespace korvalin::testing_support
