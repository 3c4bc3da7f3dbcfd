#pragma once
// How the window comes to its electronics and back to them: Search for Electronics, live and
// demonstration mode, the recovery prompt after a lost connection with its reconnection, and
// Tools > Hardware System Reset, which pulses the ports a search would open.
//
// The search and the reconnection's identification run on the instrument's search thread; this
// object shows the port tried on the splash, waits out the found text on a timer, and asks its
// questions on the window's thread once no other prompt is open. It owns RestartTimer (a new
// search or reconnection 300 ms after Retry, All or Yes).

#include <QObject>
#include <QString>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "core/electronics/electronics_search.h"
#include "core/electronics/port_scan.h"
#include "core/instrument/instrument.h"
#include "core/settings/settings.h"
#include "main_window/window_requests.h"
#include "prompts/guarded_prompts.h"

class QTimer;

namespace Ui {
class TMainForm;
}

namespace korvalin {

class HardwareReset;
class PausedCall;
class SearchWatch;
class SerialPortChoice;
class StatusPanel;
class TStartup;

class ConnectionCommands final : public QObject {
    Q_OBJECT

  public:
    struct Parts {
        const Ui::TMainForm& ui;
        Instrument& instrument;
        GuardedPrompts& prompts;
        WindowRequests& window;
        TStartup& splash;
        StatusPanel& status;
        SerialPortChoice& portChoice;
        // The settings live mode loads afresh from the settings directory.
        Settings& settings;
        const std::filesystem::path& settingsDirectory;
        // How long the splash shows what the search found.
        std::chrono::milliseconds foundTextPause;
    };

    // Connects Search for Electronics and Hardware System Reset. Every reference must outlive
    // this object, which `parent` deletes with its children.
    ConnectionCommands(QObject& parent, Parts parts);

    // Starts polling COM 1 to 255 on the search's thread, with the splash showing the port; the
    // window goes live on the first electronics found, after the found text, or asks Retry or
    // Ignore. The window answers meanwhile, and nothing else uses the line.
    void FindElectronics();
    // A search or a reconnection runs, or shows what it found.
    bool SearchUnderway() const;
    void EnterLiveMode();
    void EnterDemoMode();
    // The prompt after a lost connection: reconnect on the same port, search all ports, or
    // demonstration mode. Not while the program is ending, and one prompt for one loss.
    void RecoverCommunication();
    // The line is not the main thread's to use now: a prompt's modal loop is running underneath
    // someone, a search is due or runs, or a worker owns the line.
    bool LineUnavailable() const;
    // The exit: what waited for a pause or RestartTimer is dropped, and the search ends after
    // its current port.
    void Shutdown();

  private:
    void RestartTimerTimer();
    // The search's thread tells, from there, the port it tries and that it has finished.
    ElectronicsSearch::Callbacks SearchCallbacks(void (ConnectionCommands::*ended)());
    // An outcome that arrives while a prompt is open waits for its answer: false, and it comes
    // back later.
    bool OutcomeMayGoOn(void (ConnectionCommands::*ended)());
    // The search's outcome on the main thread: live after the found text, or Retry or Ignore.
    void SearchEnded();
    // Live after a search, once the found text has been read.
    void GoLiveAfterSearch();
    // The rest of a search that found nothing: Retry or Ignore, told every port tried.
    void SearchFailed(const PortScanResult& result);
    // The found text on the splash for the found-text pause; then the splash goes and `then`
    // runs.
    void AnnounceFound(const std::string& foundText, std::function<void()> then);
    // Hardware Reset and Search for Electronics, which would take the line from a search.
    void SetSearchCommandsEnabled(bool on);
    // Yes in the recovery prompt: identify on the same port on the search's thread.
    void Reconnect();
    // The reconnection's outcome: live again after the found text, or the prompt once more.
    void ReconnectionEnded();
    // Reconnect once no worker owns the line (on RestartTimer), and ask again if it fails.
    void ReconnectWhenLineFree();
    // A worker still runs, or has yet to end, and may use the line or the link.
    bool WorkerHoldsLink() const;
    // Restarts the view unless a pending action will, as its last step.
    void RunCurrentViewUnlessPending();
    // Only in demonstration mode: the splash stays while the ports are pulsed.
    void HardwareResetClick();
    // The ports have been pulsed: the splash goes and the two commands come back.
    void HardwareResetFinished();

    const Ui::TMainForm& ui_;
    Instrument& instrument_;
    GuardedPrompts& prompts_;
    WindowRequests& window_;
    TStartup& splash_;
    StatusPanel& status_;
    SerialPortChoice& portChoice_;
    Settings& settings_;
    const std::filesystem::path& settingsDirectory_;
    std::chrono::milliseconds foundTextPause_;

    QTimer* restartTimer_ = nullptr;
    // What the search's thread tells, on the window's thread.
    SearchWatch* searchWatch_ = nullptr;
    PausedCall* announcePause_ = nullptr;
    HardwareReset* hardwareReset_ = nullptr;
    // The recovery prompt is being handled, or its reconnection runs; a second loss meanwhile
    // asks nothing more.
    bool recovering_ = false;
    // Yes was answered while a worker still owned the line: RestartTimer reconnects, not
    // searches, once it has ended.
    bool reconnectDue_ = false;
};

}  // namespace korvalin
