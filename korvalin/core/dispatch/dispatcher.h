#pragma once
// The pending-action dispatcher without widgets: the one pending slot, the views with their
// acquisition actions, the view switches and their undoing when a start is refused, and what
// each tick of the dispatcher's timer does. The window keeps a Dispatcher, passes every command
// and tick to it and applies the returned WindowActions in order; nothing here touches a
// control, the timer or the link, so every rule can be tested with plain values.
//
// Once the exit is confirmed (Shutdown) nothing is requested, switched or performed any more.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/acquisition/acquisition_action.h"
#include "core/dispatch/pending_action.h"
#include "core/views/main_view.h"

namespace korvalin {

// What the window does, in the order given.
enum class WindowOp : std::uint8_t {
    RequestStop,      // the link's RequestStop: the running thread is to end
    SetReviewHold,    // the link's SetReviewHold(true)
    ClearReviewHold,  // the link's SetReviewHold(false)
    ArmTimer,         // ReadWriteTimer (re)started with `interval`
    StopTimer,
    DisableControls,  // SetControlsEnabled(false), with the hourglass
    EnableControls,   // SetControlsEnabled(true), with the default cursor
    RunView,          // ControlAcquisition of `view` with `action`, as RunCurrentView does
    CheckStart,       // tell StartOutcome whether the link refused the start just asked for
    UpdateCaption,
    ResetAlarmLamps,
    LayoutView,  // lay out `view`
    FormActivate,
    SettlePause,       // the 200 ms that end a view switch, done or undone
    EnableFastButton,  // the View button, whose replay is now running
    Perform,           // the window's own work for `request` (search, files, device and engineering
                       // commands, plot settings)
    ShowWaitCursor,    // the hourglass: a request that asked for it waits in the slot
    ShowDefaultCursor,
};

struct WindowAction {
    WindowOp op = WindowOp::StopTimer;
    MainView view = MainView::StatusAndSetup;
    AcquisitionAction action = AcquisitionAction::Stop;
    int interval = 0;
    PendingRequest request;

    bool operator==(const WindowAction&) const = default;
};

using WindowActions = std::vector<WindowAction>;

struct DispatcherState {
    MainView currentView = MainView::StatusAndSetup;
    MainView previousView = MainView::StatusAndSetup;
    std::array<AcquisitionAction, kDataViews> viewAction{
        AcquisitionAction::Acquire, AcquisitionAction::Acquire, AcquisitionAction::Acquire,
        AcquisitionAction::Acquire};
    // The one slot; ReadWriteTimer runs exactly while it holds a request.
    std::optional<PendingRequest> pending;
    // A view switch being performed waits for the outcome of its start.
    std::optional<PendingAction> awaitingStart;
    bool demoMode = false;
    bool closing = false;
    // A view switch has disabled the controls; they come back when it ends, done, undone or
    // replaced.
    bool controlsOff = false;
    // The hourglass the window shows for a waiting request (WantsWaitCursor); a perform that
    // takes long sets its own around the work.
    bool waitCursor = false;

    bool operator==(const DispatcherState&) const = default;
};

// Requests that move currentView when they are made (a switch to a plot view, a save, the
// opening of the engineering window); dropped unperformed, they give it back.
constexpr bool MovesViewAtRequest(PendingAction action) {
    return (IsViewSwitch(action) && action != PendingAction::ShowStatusAndSetup) ||
           action == PendingAction::SaveData || action == PendingAction::OpenEngineering;
}

// The hourglass shows while these wait: a view switch while it keeps the controls off (not in
// demonstration mode, where they stay on), and the others because they are slow to perform.
constexpr bool WantsWaitCursor(const PendingRequest& request, bool controlsOff) {
    switch (request.action) {
        case PendingAction::ShowEncoderSignal:
        case PendingAction::ShowSignalStrength:
        case PendingAction::ShowEncoderPosition:
        case PendingAction::ShowStatusAndSetup:
            return controlsOff;
        case PendingAction::OpenEngineering:
        case PendingAction::LoadData:
        case PendingAction::SoftwareReset:
            return true;
        default:
            return false;
    }
}

class Dispatcher {
  public:
    Dispatcher() = default;
    explicit Dispatcher(const DispatcherState& state) : state_(state) {}

    const DispatcherState& State() const { return state_; }
    MainView CurrentView() const { return state_.currentView; }
    MainView PreviousView() const { return state_.previousView; }
    AcquisitionAction ViewAction(MainView view) const;
    bool HasPending() const { return state_.pending.has_value(); }
    // The action waiting in the slot, if any.
    std::optional<PendingAction> Pending() const {
        return state_.pending ? std::optional<PendingAction>(state_.pending->action) : std::nullopt;
    }
    bool DemoMode() const { return state_.demoMode; }
    bool Closing() const { return state_.closing; }
    // While the engineering window reads the registers, no other view may start on the line.
    bool EngineeringOpen() const { return state_.currentView == MainView::Engineering; }
    // The engineering window is on screen (its opening no longer waits): the main window's
    // menus are off, and only the engineering window's own requests are taken.
    bool EngineeringShown() const;
    // RunCurrentView for the view on screen and its action.
    WindowAction RunCurrentView() const;
    // The view whose layout (or, for Engineering, whose window) the user sees: a request that
    // moved currentView ahead of its performance leaves the screen on previousView until then.
    MainView ViewOnScreen() const;
    // The data view whose layout the main window shows: under the engineering window, the view
    // it was opened from.
    MainView LayoutOnScreen() const;
    // Whether a start of `view` with `action` may happen now. A start clears the stop request
    // that a waiting request depends on, so nothing starts while one waits, nor after the exit;
    // the waiting request's own RunCurrentView starts the view once it has been performed.
    bool MayRun(MainView view, AcquisitionAction action) const;

    void SetDemoMode(bool on) { state_.demoMode = on; }
    // The exit is confirmed: the pending request goes, and from now on nothing is requested or
    // performed.
    WindowActions Shutdown();

    // --- Requests from the handlers -----------------------------------------------------
    // The newest request replaces one not yet performed and starts its interval anew. A request
    // it replaces is dropped: a view switch, a menu save or the opening of the engineering window
    // that moved currentView gives it back, so the window stays on the view it shows.
    WindowActions Request(const PendingRequest& request);
    WindowActions SwitchToPlotView(MainView target);
    WindowActions SwitchToStatusAndSetup();
    // The View menu's F2 to F5: nothing when the view is already on screen.
    WindowActions ShowView(MainView view);
    // While a request waits, the view's action becomes Acquire but nothing starts before the
    // request is performed (which ends by running the view); ignored while the waiting request
    // has moved currentView away from the view on screen.
    WindowActions Acquire();
    WindowActions Stop();
    WindowActions Back();
    WindowActions View();
    // File > Save: the data set of `view` is saved, then the window returns to the view it shows.
    WindowActions RequestSave(MainView view, int intervalMs);
    // "Save Data" of a plot view: its own data set.
    WindowActions PlotViewSave(int intervalMs);
    // No in the recovery prompt, or demonstration mode: the pending request is not performed,
    // and what it moved at request time goes back.
    WindowActions DropPending();
    // View > Engineering Display: the engineering view takes over the line; the window keeps
    // the layout of the view it came from. Nothing when it is open already.
    WindowActions OpenEngineering();
    // The engineering window was closed: back to the view it was opened from.
    WindowActions CloseEngineering();
    // "Apply" in the plot settings dialog, with the entry it accepted.
    WindowActions ApplyPlotSettings(const PlotSettingsEntry& entry);

    // --- The dispatcher -----------------------------------------------------------------
    // One tick of ReadWriteTimer. While the line is not free (a thread owns it, a prompt is
    // open, a search is due) nothing happens and the timer runs on; otherwise the pending
    // request is performed.
    WindowActions Tick(bool lineUnavailable);
    // After CheckStart: the start of the new view was refused because another thread still
    // owned the line (undo the switch), or it was not.
    WindowActions StartOutcome(bool refused);
    // After a save, performed or cancelled: back to the view it was asked from.
    WindowActions Saved();
    // A data file was loaded into the data set of `view`, which is now on screen.
    void ShowLoadedView(MainView view);

  private:
    AcquisitionAction& ActionOf(MainView view);
    void EndReplayOf(MainView view);
    // The waiting request, which moved currentView ahead of its performance.
    bool PendingMovedView() const;
    // The waiting request goes unperformed: what it moved at request time goes back, the timer
    // stops and the controls a switch disabled come back.
    WindowActions SettleReplaced();
    // The one slot takes `request`, after SettleReplaced.
    WindowActions Enqueue(const PendingRequest& request);
    void DisableControlsInto(WindowActions& actions);
    void EnableControlsInto(WindowActions& actions);
    // The hourglass follows the slot; appended to every answer.
    WindowActions& SyncCursor(WindowActions& actions);
    WindowActions Synced(WindowActions actions) { return SyncCursor(actions); }
    // The view a waiting switch is heading to.
    std::optional<MainView> PendingSwitchTarget() const;
    WindowActions PerformSwitchToPlotView();
    WindowActions PerformSwitchToStatusAndSetup();
    WindowActions CompleteSwitchToPlotView();
    WindowActions CompleteSwitchToStatusAndSetup();
    WindowActions UndoViewSwitch();
    WindowActions Perform(const PendingRequest& request);
    WindowActions PerformCloseEngineering(const PendingRequest& request);
    // View commands are refused while the program ends or the engineering window is open.
    bool ViewCommandsLocked() const { return state_.closing || EngineeringOpen(); }

    DispatcherState state_;
};

}  // namespace korvalin
