#include "core/dispatch/dispatcher.h"

#include <utility>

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
    if (!HasDataSet(view)) {
        return AcquisitionAction::Stop;
    }
    return state_.viewAction[static_cast<std::size_t>(Index(view))];
}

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
    state_.closing = true;
    state_.pending.reset();
    state_.awaitingStart.reset();
    return Synced({Op(WindowOp::StopTimer)});
}

bool Dispatcher::PendingMovedView() const {
    return state_.pending && MovesViewAtRequest(state_.pending->action);
}

MainView Dispatcher::ViewOnScreen() const {
    return PendingMovedView() ? state_.previousView : state_.currentView;
}

MainView Dispatcher::LayoutOnScreen() const {
    const MainView view = ViewOnScreen();
    return view == MainView::Engineering ? state_.previousView : view;
}

bool Dispatcher::EngineeringShown() const {
    return EngineeringOpen() &&
           !(state_.pending && state_.pending->action == PendingAction::OpenEngineering);
}

bool Dispatcher::MayRun(MainView view, AcquisitionAction action) const {
    if (state_.closing) {
        return false;
    }
    const bool starts = view == MainView::Engineering || action == AcquisitionAction::Acquire ||
                        action == AcquisitionAction::View;
    return !starts || !state_.pending;
}

// Demonstration mode keeps the controls on during a switch.
void Dispatcher::DisableControlsInto(WindowActions& actions) {
    if (!state_.demoMode) {
        actions.push_back(Op(WindowOp::DisableControls));
        state_.controlsOff = true;
    }
}

// Also when demonstration mode began while a switch waited: what was disabled comes back.
void Dispatcher::EnableControlsInto(WindowActions& actions) {
    if (state_.controlsOff) {
        actions.push_back(Op(WindowOp::EnableControls));
        state_.controlsOff = false;
    }
}

WindowActions& Dispatcher::SyncCursor(WindowActions& actions) {
    const bool wanted = state_.pending && WantsWaitCursor(*state_.pending, state_.controlsOff);
    if (wanted != state_.waitCursor) {
        state_.waitCursor = wanted;
        actions.push_back(Op(wanted ? WindowOp::ShowWaitCursor : WindowOp::ShowDefaultCursor));
    }
    return actions;
}

WindowActions Dispatcher::Request(const PendingRequest& request) {
    if (state_.closing || (EngineeringShown() && !FromEngineeringWindow(request.action))) {
        return {};
    }
    WindowActions actions = SettleReplaced();
    Append(actions, Enqueue(request));
    return Synced(std::move(actions));
}

WindowActions Dispatcher::Enqueue(const PendingRequest& request) {
    state_.pending = request;
    return {Op(WindowOp::RequestStop), Arm(request.intervalMs)};
}

WindowActions Dispatcher::SettleReplaced() {
    if (!state_.pending) {
        return {};
    }
    const PendingAction replaced = state_.pending->action;
    if (PendingMovedView()) {
        state_.currentView = state_.previousView;
    }
    state_.pending.reset();
    if (!IsViewSwitch(replaced)) {
        return {};  // the next request arms the timer anew, or DropPending stops it
    }
    WindowActions actions{Op(WindowOp::StopTimer)};
    EnableControlsInto(actions);
    return actions;
}

// currentView moves now; the layout follows when the dispatcher performs the switch.
WindowActions Dispatcher::SwitchToPlotView(MainView target) {
    if (ViewCommandsLocked()) {
        return {};
    }
    WindowActions actions = SettleReplaced();
    DisableControlsInto(actions);
    EndReplayOf(state_.currentView);
    actions.push_back(Op(WindowOp::SetReviewHold));
    Append(actions, Enqueue(Plain(SwitchActionOf(target), request_interval::kSwitchView)));
    state_.previousView = state_.currentView;
    state_.currentView = target;
    EndReplayOf(target);
    return Synced(std::move(actions));
}

WindowActions Dispatcher::SwitchToStatusAndSetup() {
    if (ViewCommandsLocked()) {
        return {};
    }
    WindowActions actions = SettleReplaced();
    DisableControlsInto(actions);
    actions.push_back(Op(WindowOp::SetReviewHold));
    state_.previousView = state_.currentView;
    Append(actions,
           Enqueue(Plain(PendingAction::ShowStatusAndSetup, request_interval::kSwitchView)));
    EndReplayOf(state_.currentView);
    EndReplayOf(MainView::StatusAndSetup);
    return Synced(std::move(actions));
}

std::optional<MainView> Dispatcher::PendingSwitchTarget() const {
    if (!state_.pending || !IsViewSwitch(state_.pending->action)) {
        return std::nullopt;
    }
    return state_.pending->action == PendingAction::ShowStatusAndSetup ? MainView::StatusAndSetup
                                                                       : state_.currentView;
}

// A key for the view a waiting switch is heading to, or for the view on screen when none is,
// does nothing; any other key switches (a waiting switch elsewhere is replaced).
WindowActions Dispatcher::ShowView(MainView view) {
    if (!HasDataSet(view) || PendingSwitchTarget().value_or(ViewOnScreen()) == view) {
        return {};
    }
    return view == MainView::StatusAndSetup ? SwitchToStatusAndSetup() : SwitchToPlotView(view);
}

WindowActions Dispatcher::Acquire() {
    const MainView view = state_.currentView;
    if (state_.closing || !HasDataSet(view) || ActionOf(view) == AcquisitionAction::View ||
        PendingMovedView()) {
        return {};  // a replay is stopped first; a waiting switch or save leads elsewhere
    }
    WindowActions actions;
    if (view == MainView::StatusAndSetup && ActionOf(view) != AcquisitionAction::Acquire) {
        actions.push_back(Op(WindowOp::ResetAlarmLamps));
    }
    ActionOf(view) = AcquisitionAction::Acquire;
    actions.push_back(Op(WindowOp::UpdateCaption));
    // A start while another thread still owns the line is refused by the link: nothing starts.
    // A waiting request keeps its stop request and starts the view itself once performed.
    if (!state_.pending) {
        actions.push_back(Run(view, AcquisitionAction::Acquire));
    }
    return Synced(std::move(actions));
}

WindowActions Dispatcher::Stop() {
    if (ViewCommandsLocked()) {
        return {};
    }
    WindowActions actions = SettleReplaced();
    if (HasDataSet(state_.currentView)) {
        ActionOf(state_.currentView) = AcquisitionAction::Stop;
    }
    Append(actions, Enqueue(Plain(PendingAction::StopDisplay, request_interval::kStopDisplay)));
    return Synced(std::move(actions));
}

// Each press steps back from where the last one left the review position.
WindowActions Dispatcher::Back() {
    if (ViewCommandsLocked()) {
        return {};
    }
    WindowActions actions = SettleReplaced();
    actions.push_back(Op(WindowOp::ClearReviewHold));
    Append(actions, Enqueue(Plain(PendingAction::StepBack, request_interval::kStepBack)));
    return Synced(std::move(actions));
}

WindowActions Dispatcher::View() {
    const MainView view = ViewOnScreen();
    if (ViewCommandsLocked() || !HasDataSet(view) || ActionOf(view) == AcquisitionAction::Acquire) {
        return {};  // live data is stopped first
    }
    WindowActions actions = SettleReplaced();
    if (view == MainView::StatusAndSetup && ActionOf(view) != AcquisitionAction::View) {
        actions.push_back(Op(WindowOp::ResetAlarmLamps));
    }
    actions.push_back(Op(WindowOp::ClearReviewHold));
    Append(actions, Enqueue(Plain(PendingAction::ViewBuffer, request_interval::kViewBuffer)));
    ActionOf(view) = AcquisitionAction::View;
    return Synced(std::move(actions));
}

// A save replacing another waiting save returns to the view on screen, not to the data set of
// the first request: SettleReplaced has given currentView back.
WindowActions Dispatcher::RequestSave(MainView view, int intervalMs) {
    if (ViewCommandsLocked() || !HasDataSet(view)) {
        return {};
    }
    WindowActions actions = SettleReplaced();
    state_.previousView = state_.currentView;
    state_.currentView = view;
    Append(actions, Enqueue(Plain(PendingAction::SaveData, intervalMs)));
    return Synced(std::move(actions));
}

WindowActions Dispatcher::PlotViewSave(int intervalMs) {
    if (ViewCommandsLocked()) {
        return {};
    }
    WindowActions actions = SettleReplaced();
    state_.previousView = state_.currentView;
    Append(actions, Enqueue(Plain(PendingAction::SaveData, intervalMs)));
    return Synced(std::move(actions));
}

WindowActions Dispatcher::DropPending() {
    if (!state_.pending) {
        return Synced({Op(WindowOp::StopTimer)});
    }
    WindowActions actions = SettleReplaced();
    if (actions.empty() || actions.front().op != WindowOp::StopTimer) {
        actions.insert(actions.begin(), Op(WindowOp::StopTimer));
    }
    return Synced(std::move(actions));
}

WindowActions Dispatcher::OpenEngineering() {
    if (ViewCommandsLocked()) {
        return {};
    }
    WindowActions actions = SettleReplaced();
    Append(actions,
           Enqueue(Plain(PendingAction::OpenEngineering, request_interval::kOpenEngineering)));
    state_.previousView = state_.currentView;
    state_.currentView = MainView::Engineering;
    return Synced(std::move(actions));
}

// Only a window that has been shown can be closed; until it is, its opening is what waits.
WindowActions Dispatcher::CloseEngineering() {
    if (state_.closing || !EngineeringShown()) {
        return {};
    }
    WindowActions actions = SettleReplaced();
    state_.currentView = state_.previousView;
    Append(actions,
           Enqueue(Plain(PendingAction::CloseEngineering, request_interval::kCloseEngineering)));
    return Synced(std::move(actions));
}

WindowActions Dispatcher::ApplyPlotSettings(const PlotSettingsEntry& entry) {
    if (ViewCommandsLocked()) {
        return {};
    }
    PendingRequest request =
        Plain(PendingAction::ApplyPlotSettings, request_interval::kApplyPlotSettings);
    request.argument = entry.value;
    request.plot = entry;
    return Request(request);
}

WindowActions Dispatcher::Tick(bool lineUnavailable) {
    if (state_.closing) {
        return {};
    }
    if (!state_.pending) {
        return {Op(WindowOp::StopTimer)};
    }
    if (lineUnavailable) {
        return {};  // the next tick tries again
    }
    const PendingRequest request = *state_.pending;
    state_.pending.reset();
    // The hourglass of the wait goes before the work: a perform that opens a dialog must not
    // show it over the dialog, and one that takes long sets its own.
    WindowActions actions{Op(WindowOp::StopTimer)};
    SyncCursor(actions);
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
            return {PerformBy(request), RunCurrentView()};
        case PendingAction::CloseEngineering:
            return PerformCloseEngineering(request);
        default:
            return {PerformBy(request)};
    }
}

// The settings are read again (the engineering window may have written them) and the view the
// window came from runs again, whether or not the read succeeded.
WindowActions Dispatcher::PerformCloseEngineering(const PendingRequest& request) {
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
    if (!state_.demoMode && ViewAction(target) != AcquisitionAction::Stop) {
        state_.awaitingStart = SwitchActionOf(target);
        return {RunCurrentView(), Op(WindowOp::CheckStart)};
    }
    return CompleteSwitchToPlotView();
}

WindowActions Dispatcher::CompleteSwitchToPlotView() {
    const MainView target = state_.currentView;
    WindowActions actions{Layout(target), Op(WindowOp::FormActivate)};
    if (!state_.demoMode && ViewAction(target) == AcquisitionAction::Stop) {
        actions.push_back(RunCurrentView());  // shows the stored time
    }
    actions.push_back(Op(WindowOp::SettlePause));
    EnableControlsInto(actions);
    return actions;
}

WindowActions Dispatcher::PerformSwitchToStatusAndSetup() {
    state_.currentView = MainView::StatusAndSetup;
    if (!state_.demoMode) {
        state_.awaitingStart = PendingAction::ShowStatusAndSetup;
        return {RunCurrentView(), Op(WindowOp::CheckStart)};
    }
    return CompleteSwitchToStatusAndSetup();
}

// There is no pause here.
WindowActions Dispatcher::CompleteSwitchToStatusAndSetup() {
    WindowActions actions{Layout(MainView::StatusAndSetup), Op(WindowOp::FormActivate),
                          RunCurrentView()};
    if (!state_.demoMode && ActionOf(MainView::StatusAndSetup) == AcquisitionAction::Acquire) {
        Append(actions, Acquire());
    }
    EnableControlsInto(actions);
    return actions;
}

WindowActions Dispatcher::StartOutcome(bool refused) {
    if (!state_.awaitingStart || state_.closing) {
        state_.awaitingStart.reset();
        return {};
    }
    const PendingAction switching = *state_.awaitingStart;
    state_.awaitingStart.reset();
    if (switching == PendingAction::ShowStatusAndSetup) {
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
    WindowActions actions{RunCurrentView(), Op(WindowOp::SettlePause)};
    EnableControlsInto(actions);
    return actions;
}

WindowActions Dispatcher::Saved() {
    state_.currentView = state_.previousView;
    return {Op(WindowOp::FormActivate), RunCurrentView()};
}

void Dispatcher::ShowLoadedView(MainView view) {
    state_.currentView = view;
}

}  // namespace korvalin
