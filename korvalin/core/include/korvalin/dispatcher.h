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

#include "korvalin/acquisition_action.h"
#include "korvalin/main_view.h"
#include "korvalin/pending_action.h"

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

    bool operator==(const DispatcherState&) const = default;
};

class Dispatcher {
  public:
    Dispatcher() = default;
    explicit Dispatcher(const DispatcherState& state) : state_(state) {}

    const DispatcherState& State() const { return state_; }
    MainView CurrentView() const { return state_.currentView; }
    MainView PreviousView() const { return state_.previousView; }
    AcquisitionAction ViewAction(MainView view) const;
    bool HasPending() const { return state_.pending.has_value(); }
    bool DemoMode() const { return state_.demoMode; }
    bool Closing() const { return state_.closing; }
    // While the engineering window reads the registers, no other view may start on the line.
    bool EngineeringOpen() const { return state_.currentView == MainView::Engineering; }
    // RunCurrentView for the view on screen and its action.
    WindowAction RunCurrentView() const;

    void SetDemoMode(bool on) { state_.demoMode = on; }
    // The exit is confirmed: the pending request goes, and from now on nothing is requested or
    // performed.
    WindowActions Shutdown();

    // --- Requests from the handlers -----------------------------------------------------
    // The newest request replaces one not yet performed and starts its interval anew. A switch
    // it replaces will never be performed: the window stays on the view it shows.
    WindowActions Request(const PendingRequest& request);
    WindowActions SwitchToPlotView(MainView target);
    WindowActions SwitchToStatusAndSetup();
    // The View menu's F2 to F5: nothing when the view is already on screen.
    WindowActions ShowView(MainView view);
    WindowActions Acquire();
    WindowActions Stop();
    WindowActions Back();
    WindowActions View();
    // File > Save: the data set of `view` is saved, then the window returns to the view it shows.
    WindowActions RequestSave(MainView view, int intervalMs);
    // "Save Data" of a plot view: its own data set.
    WindowActions PlotViewSave(int intervalMs);
    // No in the recovery prompt: the pending request is not performed.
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
    // A pending switch that a newer request replaces: the window stays where it is.
    WindowActions SettleReplacedSwitch();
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
