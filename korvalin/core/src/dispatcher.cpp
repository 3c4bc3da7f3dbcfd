/*
 * Turns user commands, timer ticks and start results into ordered lists of actions for the window,
 * and keeps the state that links them. Most commands ask the running worker to stop, store one
 * pending request and arm the timer; Tick performs that request once the line is available. A view
 * switch that has to start a thread takes one more step: the run is followed by CheckStart, and
 * StartOutcome completes or undoes the switch. currentView and previousView carry the way back
 * between these steps, so the lists must be carried out in order.
 */
#include "korvalin/dispatcher.h"

namespace korvalin {
namespace {

WindowAction Op(WindowOp op) {
    WindowAction action;
    action.op = op;
    return action;
}

WindowAction Run(MainView view, AcquisitionAction acquisition) {
    WindowAction action = Op(WindowOp::RunView);
    action.view = view;
    action.action = acquisition;
    return action;
}

WindowAction Layout(MainView view) {
    WindowAction action = Op(WindowOp::LayoutView);
    action.view = view;
    return action;
}

WindowAction Arm(int interval) {
    WindowAction action = Op(WindowOp::ArmTimer);
    action.interval = interval;
    return action;
}

WindowAction PerformBy(const PendingRequest& request) {
    WindowAction action = Op(WindowOp::Perform);
    action.request = request;
    return action;
}

// The two lists must be different objects, since inserting a vector's own range into itself is
// undefined.
void Append(WindowActions& to, const WindowActions& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// The switch to `view` as a pending action: 8 to 10 for the plot views, 11 for Status and Setup.
constexpr PendingAction SwitchActionOf(MainView view) {
    switch (view) {
        case MainView::EncoderSignal:
            return PendingAction::ShowEncoderSignal;
        case MainView::SignalStrength:
            return PendingAction::ShowSignalStrength;
        case MainView::EncoderPosition:
            return PendingAction::ShowEncoderPosition;
        case MainView::StatusAndSetup:
        case MainView::Engineering:
            break;
    }
    return PendingAction::ShowStatusAndSetup;
}

PendingRequest Plain(PendingAction action, int intervalMs) {
    return {action, 0, intervalMs};
}

}  // namespace

AcquisitionAction Dispatcher::ViewAction(MainView view) const {
    // Tested before the array is indexed. A view without a data set counts as stopped, so
    // RunCurrentView sends Stop for it.
    if (!HasDataSet(view)) {
        return AcquisitionAction::Stop;
    }
    return state_.viewAction[static_cast<std::size_t>(Index(view))];
}

// Indexes without the test that ViewAction makes, so the view must have a data set.
AcquisitionAction& Dispatcher::ActionOf(MainView view) {
    return state_.viewAction[static_cast<std::size_t>(Index(view))];
}

WindowAction Dispatcher::RunCurrentView() const {
    return Run(state_.currentView, ViewAction(state_.currentView));
}

// A view in replay is stopped when the window leaves it, so it comes back stopped.
void Dispatcher::EndReplayOf(MainView view) {
    if (HasDataSet(view) && ActionOf(view) == AcquisitionAction::View) {
        ActionOf(view) = AcquisitionAction::Stop;
    }
}

WindowActions Dispatcher::Shutdown() {
    // Nothing here resets closing, so from now on Request and Tick return nothing and the timer is
    // not armed again. Dropping awaitingStart makes a late StartOutcome do nothing as well.
    state_.closing = true;
    state_.pending.reset();
    state_.awaitingStart.reset();
    return {Op(WindowOp::StopTimer)};
}

WindowActions Dispatcher::Request(const PendingRequest& request) {
    if (state_.closing) {
        return {};
    }
    WindowActions actions;
    // A pending switch may already have moved currentView, so any other kind of request takes it
    // back first. A switch that replaces a switch skips this.
    if (!IsViewSwitch(request.action)) {
        actions = SettleReplacedSwitch();
    }
    // The stop goes out before the timer is armed, which gives the worker the interval to let go
    // of the line. There is a single pending slot, so the new request overwrites an older one.
    actions.push_back(Op(WindowOp::RequestStop));
    state_.pending = request;
    actions.push_back(Arm(request.intervalMs));
    return actions;
}

WindowActions Dispatcher::SettleReplacedSwitch() {
    // An empty result tells the caller that no switch was pending; DropPending relies on this.
    if (!state_.pending || !IsViewSwitch(state_.pending->action)) {
        return {};
    }
    // A switch to a plot view moved currentView at request time; Back To Main did not.
    if (state_.pending->action != PendingAction::ShowStatusAndSetup) {
        state_.currentView = state_.previousView;
    }
    state_.pending.reset();
    WindowActions actions{Op(WindowOp::StopTimer)};
    // This balances the DisableControls sent with the switch. In demo mode the controls were not
    // disabled.
    if (!state_.demoMode) {
        actions.push_back(Op(WindowOp::EnableControls));
    }
    return actions;
}

// currentView moves now; the layout follows when the dispatcher performs the switch.
WindowActions Dispatcher::SwitchToPlotView(MainView target) {
    if (ViewCommandsLocked()) {
        return {};
    }
    WindowActions actions;
    if (!state_.demoMode) {
        actions.push_back(Op(WindowOp::DisableControls));
    }
    EndReplayOf(state_.currentView);
    actions.push_back(Op(WindowOp::SetReviewHold));
    Append(actions, Request(Plain(SwitchActionOf(target), request_interval::kSwitchView)));
    // The view being left is kept so that a refused start or a replacing request can return to it.
    state_.previousView = state_.currentView;
    state_.currentView = target;
    EndReplayOf(target);
    return actions;
}

WindowActions Dispatcher::SwitchToStatusAndSetup() {
    if (ViewCommandsLocked()) {
        return {};
    }
    WindowActions actions;
    if (!state_.demoMode) {
        actions.push_back(Op(WindowOp::DisableControls));
    }
    actions.push_back(Op(WindowOp::SetReviewHold));
    // currentView stays where it is until the tick. SettleReplacedSwitch depends on this and
    // restores nothing for this switch.
    state_.previousView = state_.currentView;
    Append(actions,
           Request(Plain(PendingAction::ShowStatusAndSetup, request_interval::kSwitchView)));
    EndReplayOf(state_.currentView);
    EndReplayOf(MainView::StatusAndSetup);
    return actions;
}

WindowActions Dispatcher::ShowView(MainView view) {
    // Asking for the view already shown does nothing, so its acquisition is not interrupted.
    if (state_.currentView == view || !HasDataSet(view)) {
        return {};
    }
    return view == MainView::StatusAndSetup ? SwitchToStatusAndSetup() : SwitchToPlotView(view);
}

WindowActions Dispatcher::Acquire() {
    const MainView view = state_.currentView;
    if (state_.closing || !HasDataSet(view) || ActionOf(view) == AcquisitionAction::View) {
        return {};  // a replay is stopped first
    }
    WindowActions actions;
    // The lamps are reset only when acquisition begins, not when Acquire is pressed again during
    // it.
    if (view == MainView::StatusAndSetup && ActionOf(view) != AcquisitionAction::Acquire) {
        actions.push_back(Op(WindowOp::ResetAlarmLamps));
    }
    // Unlike Stop or Back, this makes no pending request: the action is recorded and the run goes
    // out at once.
    ActionOf(view) = AcquisitionAction::Acquire;
    actions.push_back(Op(WindowOp::UpdateCaption));
    // A start while another thread still owns the line is refused by the link: nothing starts.
    actions.push_back(Run(view, AcquisitionAction::Acquire));
    return actions;
}

WindowActions Dispatcher::Stop() {
    if (ViewCommandsLocked()) {
        return {};
    }
    if (HasDataSet(state_.currentView)) {
        // Recorded now but sent later: when the tick performs StopDisplay, RunCurrentView reads
        // this value and passes Stop to the link.
        ActionOf(state_.currentView) = AcquisitionAction::Stop;
    }
    return Request(Plain(PendingAction::StopDisplay, request_interval::kStopDisplay));
}

// Each press steps back from where the last one left the review position.
WindowActions Dispatcher::Back() {
    if (ViewCommandsLocked()) {
        return {};
    }
    // The link moves the review position only while the hold is clear and sets it again after the
    // step, so each press has to clear it.
    WindowActions actions{Op(WindowOp::ClearReviewHold)};
    Append(actions, Request(Plain(PendingAction::StepBack, request_interval::kStepBack)));
    return actions;
}

WindowActions Dispatcher::View() {
    const MainView view = state_.currentView;
    if (ViewCommandsLocked() || ActionOf(view) == AcquisitionAction::Acquire) {
        return {};  // live data is stopped first
    }
    WindowActions actions;
    if (view == MainView::StatusAndSetup && ActionOf(view) != AcquisitionAction::View) {
        actions.push_back(Op(WindowOp::ResetAlarmLamps));
    }
    actions.push_back(Op(WindowOp::ClearReviewHold));
    Append(actions, Request(Plain(PendingAction::ViewBuffer, request_interval::kViewBuffer)));
    // RunCurrentView reads this when the tick performs ViewBuffer, so the link gets View and
    // starts a replay.
    ActionOf(view) = AcquisitionAction::View;
    return actions;
}

WindowActions Dispatcher::RequestSave(MainView view, int intervalMs) {
    if (ViewCommandsLocked()) {
        return {};
    }
    // Settled before previousView is taken, or previousView could name a switch target that is not
    // on screen yet. The call inside Request then finds no switch left.
    WindowActions actions = SettleReplacedSwitch();
    // A second save asked for before the first was performed replaces it; the view to return to
    // stays the one on screen, not the data set of the first request.
    const bool saveStillPending =
        state_.pending && state_.pending->action == PendingAction::SaveData;
    if (!saveStillPending) {
        state_.previousView = state_.currentView;
    }
    // Until Saved runs, currentView names the data set to save and previousView the view on
    // screen. With Signal Strength on screen, saving Encoder Signal and then Encoder Position
    // still returns to Signal Strength.
    state_.currentView = view;
    Append(actions, Request(Plain(PendingAction::SaveData, intervalMs)));
    return actions;
}

WindowActions Dispatcher::PlotViewSave(int intervalMs) {
    if (ViewCommandsLocked()) {
        return {};
    }
    // With Signal Strength on screen and a switch to Encoder Position pending, this puts
    // currentView back to Signal Strength, so that is the view saved. currentView and previousView
    // are then equal, and Saved stays on it.
    WindowActions actions = SettleReplacedSwitch();
    state_.previousView = state_.currentView;
    Append(actions, Request(Plain(PendingAction::SaveData, intervalMs)));
    return actions;
}

WindowActions Dispatcher::DropPending() {
    WindowActions actions = SettleReplacedSwitch();
    // No switch was pending, so whatever other request there is gets dropped. The timer is stopped
    // even when there was none.
    if (actions.empty()) {
        state_.pending.reset();
        actions.push_back(Op(WindowOp::StopTimer));
    }
    return actions;
}

WindowActions Dispatcher::OpenEngineering() {
    if (ViewCommandsLocked()) {
        return {};
    }
    WindowActions actions =
        Request(Plain(PendingAction::OpenEngineering, request_interval::kOpenEngineering));
    // Read after Request, because settling a pending switch there can change currentView.
    state_.previousView = state_.currentView;
    state_.currentView = MainView::Engineering;
    return actions;
}

WindowActions Dispatcher::CloseEngineering() {
    if (state_.closing || !EngineeringOpen()) {
        return {};
    }
    // The view to return to becomes current at once, while the window's own part waits for the
    // tick.
    state_.currentView = state_.previousView;
    return Request(Plain(PendingAction::CloseEngineering, request_interval::kCloseEngineering));
}

WindowActions Dispatcher::ApplyPlotSettings(const PlotSettingsEntry& entry) {
    if (ViewCommandsLocked()) {
        return {};
    }
    PendingRequest request =
        Plain(PendingAction::ApplyPlotSettings, request_interval::kApplyPlotSettings);
    request.argument = entry.value;
    // The whole entry stays in the request until the tick hands it back through PerformBy.
    request.plot = entry;
    return Request(request);
}

WindowActions Dispatcher::Tick(bool lineUnavailable) {
    if (state_.closing) {
        return {};
    }
    // A timer that ticks with nothing to do is switched off here.
    if (!state_.pending) {
        return {Op(WindowOp::StopTimer)};
    }
    if (lineUnavailable) {
        return {};  // the next tick tries again
    }
    // Copied before the reset, which destroys the stored request. Clearing the slot before Perform
    // also keeps the request from being performed twice.
    const PendingRequest request = *state_.pending;
    state_.pending.reset();
    WindowActions actions{Op(WindowOp::StopTimer)};
    Append(actions, Perform(request));
    return actions;
}

WindowActions Dispatcher::Perform(const PendingRequest& request) {
    const MainView view = state_.currentView;
    switch (request.action) {
        case PendingAction::ShowEncoderSignal:
        case PendingAction::ShowSignalStrength:
        case PendingAction::ShowEncoderPosition:
            return PerformSwitchToPlotView();
        case PendingAction::ShowStatusAndSetup:
            return PerformSwitchToStatusAndSetup();
        case PendingAction::StopDisplay:
            return {Op(WindowOp::UpdateCaption), RunCurrentView()};
        case PendingAction::StepBack:
            if (!HasDataSet(view)) {
                return {};
            }
            // Back is the view's action only while the link steps the review window back.
            ActionOf(view) = AcquisitionAction::Stop;
            return {Op(WindowOp::UpdateCaption), Run(view, AcquisitionAction::Back)};
        case PendingAction::ViewBuffer:
            return {Op(WindowOp::EnableFastButton), Op(WindowOp::UpdateCaption), RunCurrentView()};
        case PendingAction::OpenEngineering:
        case PendingAction::ApplyPlotSettings:
            // Request had asked the worker to stop, so the view is run again after the window has
            // done its part. For OpenEngineering the current view is Engineering by now.
            return {PerformBy(request), RunCurrentView()};
        case PendingAction::CloseEngineering:
            return PerformCloseEngineering(request);
        default:
            // No view is run here. For SaveData that follows later, when Saved is called.
            return {PerformBy(request)};
    }
}

// The settings are read again (the engineering window may have written them) and the view the
// window came from runs again, whether or not the read succeeded.
WindowActions Dispatcher::PerformCloseEngineering(const PendingRequest& request) {
    // CloseEngineering has normally moved currentView already; this covers a request performed
    // while EngineeringOpen still holds.
    if (EngineeringOpen()) {
        state_.currentView = state_.previousView;
    }
    if (state_.demoMode) {
        return {};
    }
    return {PerformBy(request), RunCurrentView()};
}

WindowActions Dispatcher::PerformSwitchToPlotView() {
    const MainView target = state_.currentView;
    // A view that is to run must get the line first, so its layout waits for StartOutcome. A
    // stopped view starts no thread and is laid out at once.
    if (!state_.demoMode && ViewAction(target) != AcquisitionAction::Stop) {
        state_.awaitingStart = SwitchActionOf(target);
        // CheckStart must follow the run, since the link sets its refused flag while handling that
        // run.
        return {RunCurrentView(), Op(WindowOp::CheckStart)};
    }
    return CompleteSwitchToPlotView();
}

WindowActions Dispatcher::CompleteSwitchToPlotView() {
    const MainView target = state_.currentView;
    WindowActions actions{Layout(target), Op(WindowOp::FormActivate)};
    // A view that is not stopped was already run before CheckStart, so only a stopped one is run
    // here.
    if (!state_.demoMode && ViewAction(target) == AcquisitionAction::Stop) {
        actions.push_back(RunCurrentView());  // shows the stored time
    }
    actions.push_back(Op(WindowOp::SettlePause));
    if (!state_.demoMode) {
        actions.push_back(Op(WindowOp::EnableControls));
    }
    return actions;
}

WindowActions Dispatcher::PerformSwitchToStatusAndSetup() {
    state_.currentView = MainView::StatusAndSetup;
    if (!state_.demoMode) {
        // Set even when the view is stopped, unlike in the switch to a plot view; StartOutcome
        // allows for that.
        state_.awaitingStart = PendingAction::ShowStatusAndSetup;
        return {RunCurrentView(), Op(WindowOp::CheckStart)};
    }
    return CompleteSwitchToStatusAndSetup();
}

// There is no pause here.
WindowActions Dispatcher::CompleteSwitchToStatusAndSetup() {
    WindowActions actions{Layout(MainView::StatusAndSetup), Op(WindowOp::FormActivate),
                          RunCurrentView()};
    if (!state_.demoMode) {
        if (ActionOf(MainView::StatusAndSetup) == AcquisitionAction::Acquire) {
            // The action is already Acquire, so this adds the caption and the run but no
            // ResetAlarmLamps.
            Append(actions, Acquire());
        }
        actions.push_back(Op(WindowOp::EnableControls));
    }
    return actions;
}

WindowActions Dispatcher::StartOutcome(bool refused) {
    // Without a switch waiting for its start the result means nothing and is ignored. Clearing
    // awaitingStart makes each start count once.
    if (!state_.awaitingStart || state_.closing) {
        state_.awaitingStart.reset();
        return {};
    }
    const PendingAction switching = *state_.awaitingStart;
    state_.awaitingStart.reset();
    if (switching == PendingAction::ShowStatusAndSetup) {
        // A Stop leaves the link's refused flag as it was, so a flag from an earlier start must
        // not undo the switch to a stopped view.
        if (refused && ViewAction(MainView::StatusAndSetup) != AcquisitionAction::Stop) {
            return UndoViewSwitch();
        }
        return CompleteSwitchToStatusAndSetup();
    }
    return refused ? UndoViewSwitch() : CompleteSwitchToPlotView();
}

// The old view's thread still owned the line when the new one was to start: stay on the old
// view, whose layout is still on screen, and let it run on.
WindowActions Dispatcher::UndoViewSwitch() {
    state_.currentView = state_.previousView;
    // The switch's stop request still stands. If the old view is acquiring and its thread still
    // runs, running it again makes the link clear that request. The controls are enabled without a
    // demo test because awaitingStart is set only outside demo mode.
    return {RunCurrentView(), Op(WindowOp::SettlePause), Op(WindowOp::EnableControls)};
}

WindowActions Dispatcher::Saved() {
    // Undoes the change made by RequestSave; after PlotViewSave both views are the same. The run
    // follows because the request had stopped the acquisition.
    state_.currentView = state_.previousView;
    return {Op(WindowOp::FormActivate), RunCurrentView()};
}

void Dispatcher::ShowLoadedView(MainView view) {
    // Moves currentView only: previousView and a pending request stay, and no actions are
    // returned.
    state_.currentView = view;
}

}  // namespace korvalin
