#pragma once
// The view commands and the window's side of the dispatcher: the view buttons, the View menu and
// ReadWriteTimer's ticks go to the core's Dispatcher, which decides, and this object applies what
// it returns, in order, to the controls, the timer and the threads. One slot: a newer request
// replaces one not yet performed. A settle pause after a view switch waits on a timer and holds
// back every later action until it is over.

#include <QObject>
#include <cstdint>
#include <functional>

#include "core/acquisition/acquisition_action.h"
#include "core/dispatch/dispatcher.h"
#include "core/dispatch/pending_action.h"
#include "core/instrument/instrument.h"
#include "core/views/main_view.h"
#include "main_window/window_requests.h"

class QTimer;

namespace Ui {
class TMainForm;
}

namespace korvalin {

class ConnectionCommands;
class DeviceSettingCommands;
class EngineeringWindowCommands;
class PausedCall;
class StatusPanel;

class ViewCommands final : public QObject {
    Q_OBJECT

  public:
    struct Parts {
        const Ui::TMainForm& ui;
        Instrument& instrument;
        WindowRequests& window;
        StatusPanel& status;
        DeviceSettingCommands& devices;
        EngineeringWindowCommands& engineering;
        ConnectionCommands& connection;
        // The window's own part of a pending request: search, data files, device commands.
        std::function<void(const PendingRequest&)> perform;
    };

    // Connects the view buttons and the View menu. Every reference must outlive this object,
    // which `parent` deletes with its children.
    ViewCommands(QObject& parent, Parts parts);

    // `argument` is what the action needs of its requester's choice, taken at request time.
    void Request(PendingAction action, int intervalMs, std::int32_t argument = 0);
    // What the dispatcher decided, applied in order. A settle pause holds back what follows, and
    // every later action, until it is over.
    void Apply(const WindowActions& actions);
    // Starts, stops or positions the acquisition of the view on screen as its action says.
    void RunCurrentView();
    // A view switch holds the view controls off (DisableControls, until its EnableControls).
    bool ViewControlsOff() const { return viewControlsOff_; }
    // The pause after a view switch runs; what follows it waits.
    bool SettlePending() const;
    // The exit: what waited for the settle pause is not wanted any more.
    void CancelSettle();

  private:
    void Apply(const WindowAction& action);
    // ControlAcquisition of a view with an action, unless the program is ending.
    void RunView(MainView view, AcquisitionAction action);
    void ReadWriteTimerTimer();
    // The view controls off while a view switch runs, and back when it has settled.
    void SetControlsEnabled(bool on);
    // "Back To Main" in a plot view; Set Frequency (or Set Index Mode) in the status view.
    void SetFrequencyButtonClick();
    // "Save Data" in a plot view; Center Index in the status view.
    void CenterIndexButtonClick();

    const Ui::TMainForm& ui_;
    Instrument& instrument_;
    WindowRequests& window_;
    StatusPanel& status_;
    DeviceSettingCommands& devices_;
    EngineeringWindowCommands& engineering_;
    ConnectionCommands& connection_;
    std::function<void(const PendingRequest&)> perform_;

    QTimer* readWriteTimer_ = nullptr;
    PausedCall* settlePause_ = nullptr;
    WindowActions afterSettle_;
    bool viewControlsOff_ = false;
};

}  // namespace korvalin
