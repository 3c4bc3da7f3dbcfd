// The dispatcher's rules as a table: from a state, one event (a request, a view command, a tick
// of the timer, the outcome of a start) gives the window's actions in order and a new state.
#include "core/dispatch/dispatcher.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace korvalin {

// Readable failures: the actions and states as text.
void PrintTo(const WindowAction& action, std::ostream* out) {
    // The op's number indexes this array, so the entries must follow the order of WindowOp with
    // none missing. A new op added in the middle of the enum needs its text at the same position
    // here, or later ops print under the wrong name. The texts may be shorter than the
    // enumerators: DisableControls prints as Disable.
    static const char* const kNames[] = {
        "RequestStop", "SetReviewHold", "ClearReviewHold", "ArmTimer",    "StopTimer",
        "Disable",     "Enable",        "RunView",         "CheckStart",  "UpdateCaption",
        "ResetLamps",  "LayoutView",    "FormActivate",    "SettlePause", "EnableFast",
        "Perform",     "WaitCursor",    "DefaultCursor",
    };
    *out << kNames[static_cast<int>(action.op)];
    // Adds the fields that the op uses, so that two actions with the same op can be told apart.
    // Arm(400) prints as ArmTimer(400) and Arm(800) as ArmTimer(800), while StopTimer prints as
    // its name alone.
    switch (action.op) {
        case WindowOp::RunView:
            *out << '(' << Index(action.view) << ',' << static_cast<int>(action.action) << ')';
            break;
        case WindowOp::LayoutView:
            *out << '(' << Index(action.view) << ')';
            break;
        case WindowOp::ArmTimer:
            *out << '(' << action.interval << ')';
            break;
        // Shows the action's number and its argument. The interval and the plot entry are left
        // out, so two Perform actions that differ only there read the same in a failure message.
        case WindowOp::Perform:
            *out << '(' << static_cast<int>(action.request.action) << ',' << action.request.argument
                 << ')';
            break;
        // The other ops carry nothing to print. An op that gains a parameter needs its own case
        // above, because this branch hides the omission.
        default:
            break;
    }
}

// GoogleTest finds both PrintTo functions through the namespace of their argument type, so they
// must stay in korvalin itself and not move into the unnamed namespace below. The flags at the end
// are printed only when set, and a start that is not awaited shows as -1.
void PrintTo(const DispatcherState& s, std::ostream* out) {
    *out << "view " << Index(s.currentView) << " previous " << Index(s.previousView) << " actions";
    // One number for each view in index order, so a wrong action can be matched to its view by
    // position.
    for (const AcquisitionAction a : s.viewAction) {
        *out << ' ' << static_cast<int>(a);
    }
    *out << " pending ";
    // The slot prints as action/argument/interval. With kWriteCode waiting the text ends in
    // /6/300, and a bare dash means the slot is empty. The plot entry is not shown.
    if (s.pending) {
        *out << static_cast<int>(s.pending->action) << '/' << s.pending->argument << '/'
             << s.pending->intervalMs;
    } else {
        *out << '-';
    }
    *out << " awaiting " << (s.awaitingStart ? static_cast<int>(*s.awaitingStart) : -1)
         << (s.demoMode ? " demo" : "") << (s.closing ? " closing" : "")
         << (s.controlsOff ? " controls-off" : "") << (s.waitCursor ? " hourglass" : "");
}

namespace {

using enum WindowOp;
using Action = AcquisitionAction;
using V = MainView;

// In a default state this is both the current and the previous view. A row that names neither
// therefore starts on it, and a refused switch from it returns to it.
constexpr V kStatus = V::StatusAndSetup;
constexpr V kSignal = V::EncoderSignal;
constexpr V kStrength = V::SignalStrength;
constexpr V kPosition = V::EncoderPosition;

// The base of the builders below. It sets only the op, and the other fields keep the values that a
// new WindowAction has.
WindowAction Do(WindowOp op) {
    WindowAction action;
    action.op = op;
    return action;
}
// The acquisition action is given explicitly because it can differ from the one stored for the
// view. A step back runs the view with Back while the state before and after the tick holds Stop.
WindowAction Runs(V view, Action acquisition) {
    WindowAction action = Do(RunView);
    action.view = view;
    action.action = acquisition;
    return action;
}
// The place of the layout in a list depends on the view. A live plot view is started first and
// laid out once the start has succeeded, while a stopped one is laid out first and run afterwards.
WindowAction Layout(V view) {
    WindowAction action = Do(LayoutView);
    action.view = view;
    return action;
}
// The interval must be the one of the request now in the slot. When kClearAll replaces a switch
// that was waiting 800 ms, the row expects Arm(400), not the rest of the old wait.
WindowAction Arm(int interval) {
    WindowAction action = Do(ArmTimer);
    action.interval = interval;
    return action;
}
// Takes the whole request, because the window needs the argument and the plot entry chosen when it
// was made. Not every request ends this way: a stop, a step back, a replay and the view switches
// come out of the tick as RunView and layout actions instead.
WindowAction Performs(PendingRequest request) {
    WindowAction action = Do(Perform);
    action.request = request;
    return action;
}

// The parameters are in another order than the fields of PendingRequest: the interval comes before
// the argument here so that the argument can be omitted. Req(PendingAction::ClearBuffers, 400, 4)
// becomes {ClearBuffers, 4, 400}. Both are integers, so swapping them still compiles. The plot
// entry is not set here.
PendingRequest Req(PendingAction action, int interval, std::int32_t argument = 0) {
    return {action, argument, interval};
}

// States written as a chain: State().On(kSignal).From(kStatus).With(kSignal, Action::Stop)...
struct State : DispatcherState {
    // Sets the current view alone. While a switch to a plot view or an opening of the engineering
    // window waits, this is already the target and not the view the user sees.
    State& On(V view) {
        currentView = view;
        return *this;
    }
    // The view to fall back on. A replaced or refused switch, a finished save and a closed
    // engineering window all make it current again. It does not follow from On(), so a row that
    // moves both must set both.
    State& From(V view) {
        previousView = view;
        return *this;
    }
    // Views that a row does not mention keep their defaults: Acquire for the status view and the
    // three plot views, Stop for the engineering view. State().On(kSignal) is thus a live signal
    // view.
    State& With(V view, Action action) {
        viewAction[static_cast<std::size_t>(Index(view))] = action;
        return *this;
    }
    // There is one slot, so a second call in the same chain overwrites the first, as a second
    // request does in the dispatcher.
    State& Waiting(PendingRequest request) {
        pending = request;
        return *this;
    }
    // The stage between a tick that ended in CheckStart and the outcome of that start. The tick
    // has already emptied the slot, so the rows do not combine this with Waiting().
    State& Awaiting(PendingAction action) {
        awaitingStart = action;
        return *this;
    }
    // In demonstration mode a switch leaves the controls and the cursor alone, and its tick
    // completes it without CheckStart. No outcome follows, so these rows never pass through
    // Awaiting().
    State& Demo() {
        demoMode = true;
        return *this;
    }
    // Once set, requests, view switches, ticks and start outcomes give an empty list. The rest of
    // the state is not tidied by a tick: a waiting request stays in the slot. An outcome that
    // arrives late still clears awaitingStart but leaves the controls off.
    State& Closing() {
        closing = true;
        return *this;
    }
    // The dispatcher remembers the cursor so as not to ask for it twice. F2 during a waiting
    // switch starts a new switch with this flag set, and the list has no second ShowWaitCursor.
    State& Hourglass() {
        waitCursor = true;
        return *this;
    }
    // A switch waits with the controls off, as it does outside demonstration mode.
    State& ControlsOff() {
        // Decides whether EnableControls is due when a switch is replaced, dropped, completed or
        // undone. The demonstration rows leave it unset and expect no EnableControls. It stays set
        // from the request through the tick to the outcome of the start.
        controlsOff = true;
        return *this;
    }
};

// The intervals of the two switches and of the stop are chosen by the dispatcher, not passed by
// the caller. The rows that call SwitchToPlotView, SwitchToStatusAndSetup and Stop compare against
// these values, so a change of timing in the dispatcher must be repeated here.
const PendingRequest kToStrength = Req(PendingAction::ShowSignalStrength, 800);
const PendingRequest kToStatus = Req(PendingAction::ShowStatusAndSetup, 800);
const PendingRequest kStopDisplay = Req(PendingAction::StopDisplay, 200);
// The request the rows use to push another one out of the slot. Its 400 differs from the 800 of a
// switch, so the expected Arm(400) shows that the newcomer's interval was taken.
const PendingRequest kClearAll = Req(PendingAction::ClearBuffers, 400, 4);
// Its 300 differs from the 200 of kStopDisplay for the same purpose. The 6 must come out of the
// tick unchanged inside Performs(kWriteCode).
const PendingRequest kWriteCode = Req(PendingAction::SetStateFreq, 300, 6);

constexpr V kEngineering = V::Engineering;
const PendingRequest kOpenEngineering = Req(PendingAction::OpenEngineering, 800);
// The view returns to the previous one when the window is closed, but this request waits 1000 ms
// before the tick performs it and runs that view. In demonstration mode the tick only stops the
// timer.
const PendingRequest kCloseEngineering = Req(PendingAction::CloseEngineering, 1000);
// The argument is 32 bits wide, so 0xC114 stays the positive number 49428. The row that uses it
// expects the tick to hand over the same request and to run no view after it.
const PendingRequest kWriteRegister = Req(PendingAction::EngWriteRegister, 800, 0xC114);
// Filled by position, so a reordered PlotSettingsEntry changes its meaning here without an error
// wherever the types still convert. The view is the one the plot settings rows have on screen.
const PlotSettingsEntry kStrengthEntry{V::SignalStrength, 250, 250.0f, false, -100, 100, 0, 0};
// The request that ApplyPlotSettings(kStrengthEntry) should leave in the slot. Its argument 250
// repeats the second value of the entry. The plot entry is added afterwards because Req() has no
// parameter for it.
PendingRequest ApplyRequest() {
    PendingRequest request = Req(PendingAction::ApplyPlotSettings, 400, 250);
    request.plot = kStrengthEntry;
    return request;
}

// Each value stands for one call in Handle(). Where a call takes a flag, the flag is split into
// two events, so a row needs no extra field for it. A new event needs a branch there too.
enum class Event {
    Request,       // Request(request)
    SwitchToPlot,  // SwitchToPlotView(view)
    // The current view stays on the plot view until the tick, whereas SwitchToPlot moves it at
    // once. The request only records the plot view as the previous one, which is where a refused
    // start returns.
    SwitchToMain,  // SwitchToStatusAndSetup()
    ShowView,      // ShowView(view): the View menu's F2 to F5
    // With a command in the slot the view is marked live but no RunView is given. In replay, or
    // while a switch waits, the state does not change at all.
    Acquire,
    // The view is marked stopped at the call, but the RunView with Stop comes only from the tick
    // 200 ms later.
    Stop,
    Back,
    // Accepted only for a stopped view, which it marks as replaying at once. The fast button and
    // the RunView follow at the tick.
    View,
    Save,          // RequestSave(view, 300)
    // The data set is the one of the view on screen, so the current and the previous view end up
    // the same and nothing moves when the save is done.
    PlotViewSave,  // PlotViewSave(300)
    Drop,          // DropPending()
    Tick,          // Tick with the line free
    TickBusy,      // Tick while the line is not free
    Started,       // StartOutcome(false)
    // Undoes a switch only if the target view was to be started. For a stopped status view the
    // switch completes as if the start had succeeded, because there was no start to refuse.
    Refused,       // StartOutcome(true)
    // Makes the previous view current, activates the form and runs that view with its stored
    // action. A save of kPosition made from kSignal ends with Runs(kSignal, Action::Acquire).
    Saved,
    // Empties the slot and stops the timer, then sets the closing flag that silences later events.
    Shutdown,
    OpenEngineering,
    CloseEngineering,
    ApplyPlot,  // ApplyPlotSettings(kStrengthEntry)
};

// One row of a table, filled by position. Events that use neither the view nor the request still
// need both places filled, and the rows put kStatus and {} there. Such a kStatus says nothing
// about the view on screen, which comes from the before state.
struct Case {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique within its table.
    const char* name;
    // A State chain is cut down to its base here. Nothing is lost, because State adds only
    // functions and no data.
    DispatcherState before;
    Event event;
    V view;                  // SwitchToPlot, ShowView, Save
    PendingRequest request;  // Request
    // The list is compared in order and in full. A switch, for example, must turn the controls off
    // before it asks for the stop and arms the timer. An empty list means that the window has
    // nothing to do.
    WindowActions actions;
    // The whole state, not just the changes. A field that the chain leaves out is expected at its
    // default, so a row also fails when the event touches something it should leave alone.
    // Whatever must survive from the before state has to be written again here.
    DispatcherState after;
};

// Passes one event to the dispatcher and returns its list of actions. The dispatcher comes by
// reference because the test reads the changed state from it afterwards.
WindowActions Handle(Dispatcher& d, const Case& c) {
    switch (c.event) {
        case Event::Request:
            return d.Request(c.request);
        case Event::SwitchToPlot:
            return d.SwitchToPlotView(c.view);
        case Event::SwitchToMain:
            return d.SwitchToStatusAndSetup();
        case Event::ShowView:
            return d.ShowView(c.view);
        case Event::Acquire:
            return d.Acquire();
        case Event::Stop:
            return d.Stop();
        case Event::Back:
            return d.Back();
        case Event::View:
            return d.View();
        case Event::Save:
            // The 300 is the caller's interval and must match both the Arm(300) and the waiting
            // SaveData request in the rows.
            return d.RequestSave(c.view, 300);
        case Event::PlotViewSave:
            return d.PlotViewSave(300);
        case Event::Drop:
            return d.DropPending();
        case Event::Tick:
            // The flag says whether the line is busy. When it is true and a request waits, the
            // tick returns nothing and keeps both the request and the running timer, so a later
            // tick tries again.
            return d.Tick(false);
        case Event::TickBusy:
            return d.Tick(true);
        case Event::Started:
            // The flag says whether the link refused the start. It matters only while a start is
            // awaited; otherwise the call returns an empty list and the state stays as it is.
            return d.StartOutcome(false);
        case Event::Refused:
            return d.StartOutcome(true);
        case Event::Saved:
            return d.Saved();
        case Event::Shutdown:
            return d.Shutdown();
        case Event::OpenEngineering:
            return d.OpenEngineering();
        case Event::CloseEngineering:
            return d.CloseEngineering();
        case Event::ApplyPlot:
            return d.ApplyPlotSettings(kStrengthEntry);
    }
    // Reached only for a value outside the enumerators. The switch has no default, so a compiler
    // can warn about an event without a branch.
    return {};
}

// Holds no state of its own. Each table below instantiates it under its own prefix, and a row must
// set up everything it needs.
class DispatcherTable : public testing::TestWithParam<Case> {};

// Runs once for each row of each table with a new dispatcher, so rows cannot affect one another
// and may stand in any order.
TEST_P(DispatcherTable, ActionsAndNewState) {
    const Case& c = GetParam();
    // Starts directly in the given state. A row can thus test a late stage, such as an awaited
    // start, without sending the events that lead there.
    Dispatcher dispatcher(c.before);
    // This must come before the state is read, because the call is what changes it. EXPECT is used
    // rather than ASSERT so that a wrong list does not hide a wrong state: both are reported for
    // the same row.
    EXPECT_EQ(Handle(dispatcher, c), c.actions);
    EXPECT_EQ(dispatcher.State(), static_cast<const DispatcherState&>(c.after));
}

// Without this function GoogleTest would number the rows. With it a failure reads
// Requests/DispatcherTable.ActionsAndNewState/IntoTheEmptySlot, and a single row can be picked by
// a filter.
std::string NameOf(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// The tables keep one case to a few lines.
// clang-format off
// --- Requests: one slot, the newest wins, nothing once the exit is confirmed ----------------
INSTANTIATE_TEST_SUITE_P(
    Requests, DispatcherTable,
    testing::Values(
        Case{"IntoTheEmptySlot", State(), Event::Request, kStatus, kClearAll,
             {Do(RequestStop), Arm(400)}, State().Waiting(kClearAll)},
        Case{"NewestReplacesAndStartsItsInterval", State().Waiting(kStopDisplay), Event::Request,
             kStatus, kWriteCode, {Do(RequestStop), Arm(300)}, State().Waiting(kWriteCode)},
        // The switch will never be performed: the window stays on the view it shows.
        Case{"ReplacedPlotSwitchReturnsToTheViewOnScreen",
             State().On(kStrength).From(kStatus).Waiting(kToStrength).ControlsOff(), Event::Request, kStatus,
             kClearAll,
             {Do(StopTimer), Do(EnableControls), Do(RequestStop), Arm(400)},
             State().On(kStatus).From(kStatus).Waiting(kClearAll)},
        Case{"ReplacedBackToMainStaysOnThePlotView",
             State().On(kSignal).From(kSignal).Waiting(kToStatus).ControlsOff(), Event::Request, kStatus,
             kClearAll,
             {Do(StopTimer), Do(EnableControls), Do(RequestStop), Arm(400)},
             State().On(kSignal).From(kSignal).Waiting(kClearAll)},
        Case{"ReplacedSwitchInDemoModeHasNoControlsToGiveBack",
             State().On(kStrength).Demo().Waiting(kToStrength), Event::Request, kStatus,
             kClearAll, {Do(StopTimer), Do(RequestStop), Arm(400)},
             State().Demo().Waiting(kClearAll)},
        Case{"NothingAfterTheExitIsConfirmed", State().Closing(), Event::Request, kStatus,
             kClearAll, {}, State().Closing()},
        Case{"ShutdownEmptiesTheSlot", State().Waiting(kWriteCode), Event::Shutdown, kStatus, {},
             {Do(StopTimer)}, State().Closing()},
        // No in the recovery prompt.
        Case{"DropForgetsTheRequest", State().Waiting(kWriteCode), Event::Drop, kStatus, {},
             {Do(StopTimer)}, State()},
        Case{"DropOfASwitchGivesTheControlsBack",
             State().On(kStrength).Waiting(kToStrength).ControlsOff(), Event::Drop, kStatus, {},
             {Do(StopTimer), Do(EnableControls)}, State()}),
    NameOf);

// --- View commands ---------------------------------------------------------------------------
INSTANTIATE_TEST_SUITE_P(
    ViewCommands, DispatcherTable,
    testing::Values(
        Case{"SwitchToPlotMovesTheViewAtOnce", State(), Event::SwitchToPlot, kStrength, {},
             {Do(DisableControls), Do(SetReviewHold), Do(RequestStop), Arm(800),
              Do(ShowWaitCursor)},
             State().On(kStrength).Waiting(kToStrength).ControlsOff().Hourglass()},
        // Leaving a replay stops it, and a target left in replay comes back stopped.
        Case{"SwitchEndsReplays",
             State().With(kStatus, Action::View).With(kStrength, Action::View), Event::SwitchToPlot,
             kStrength, {},
             {Do(DisableControls), Do(SetReviewHold), Do(RequestStop), Arm(800),
              Do(ShowWaitCursor)},
             State()
                 .On(kStrength)
                 .With(kStatus, Action::Stop)
                 .With(kStrength, Action::Stop)
                 .Waiting(kToStrength).ControlsOff()
                 .Hourglass()},
        Case{"SwitchInDemoModeKeepsTheControls", State().Demo(), Event::SwitchToPlot, kStrength,
             {}, {Do(SetReviewHold), Do(RequestStop), Arm(800)},
             State().Demo().On(kStrength).Waiting(kToStrength)},
        Case{"BackToMainMovesTheViewWhenPerformed",
             State().On(kPosition).From(kStatus).With(kPosition, Action::View),
             Event::SwitchToMain, kStatus, {},
             {Do(DisableControls), Do(SetReviewHold), Do(RequestStop), Arm(800),
              Do(ShowWaitCursor)},
             State()
                 .On(kPosition)
                 .From(kPosition)
                 .With(kPosition, Action::Stop)
                 .Waiting(kToStatus).ControlsOff()
                 .Hourglass()},
        Case{"MenuOfTheViewOnScreenDoesNothing", State().On(kSignal), Event::ShowView, kSignal,
             {}, {}, State().On(kSignal)},
        Case{"F2FromAPlotViewIsBackToMain", State().On(kSignal), Event::ShowView, kStatus, {},
             {Do(DisableControls), Do(SetReviewHold), Do(RequestStop), Arm(800),
              Do(ShowWaitCursor)},
             State().On(kSignal).From(kSignal).Waiting(kToStatus).ControlsOff().Hourglass()},
        // F2 while a switch to a plot view waits: the window stays on the view it shows.
        Case{"F2DuringASwitchAwayFromMainStaysOnMain",
             State().On(kStrength).Waiting(kToStrength).ControlsOff().Hourglass(), Event::ShowView, kStatus, {},
             {Do(StopTimer), Do(EnableControls), Do(DisableControls), Do(SetReviewHold),
              Do(RequestStop), Arm(800)},
             State().Waiting(kToStatus).ControlsOff().Hourglass()},
        Case{"TheKeyOfAViewAlreadyOnItsWayDoesNothing",
             State().On(kStrength).Waiting(kToStrength).ControlsOff().Hourglass(), Event::ShowView, kStrength,
             {}, {}, State().On(kStrength).Waiting(kToStrength).ControlsOff().Hourglass()},
        // A command waits on the stop request; a start now would clear it, so the command's
        // own restart starts the view.
        Case{"AcquireWhileACommandWaitsStartsNothingYet",
             State().With(kStatus, Action::Stop).Waiting(kWriteCode), Event::Acquire, kStatus,
             {}, {Do(ResetAlarmLamps), Do(UpdateCaption)}, State().Waiting(kWriteCode)},
        Case{"AcquireWhileASwitchWaitsDoesNothing",
             State().On(kStrength).With(kStrength, Action::Stop).Waiting(kToStrength).ControlsOff().Hourglass(),
             Event::Acquire, kStatus, {}, {},
             State().On(kStrength).With(kStrength, Action::Stop).Waiting(kToStrength).ControlsOff().Hourglass()},
        Case{"AcquireWhileReplayingDoesNothing", State().With(kStatus, Action::View),
             Event::Acquire, kStatus, {}, {}, State().With(kStatus, Action::View)},
        Case{"AcquireInStatusResetsTheLamps", State().With(kStatus, Action::Stop), Event::Acquire,
             kStatus, {},
             {Do(ResetAlarmLamps), Do(UpdateCaption), Runs(kStatus, Action::Acquire)}, State()},
        Case{"AcquireInAPlotView", State().On(kSignal).With(kSignal, Action::Stop),
             Event::Acquire, kStatus, {}, {Do(UpdateCaption), Runs(kSignal, Action::Acquire)},
             State().On(kSignal)},
        Case{"StopStopsAtOnceAndRequests", State(), Event::Stop, kStatus, {},
             {Do(RequestStop), Arm(200)},
             State().With(kStatus, Action::Stop).Waiting(kStopDisplay)},
        Case{"BackReleasesTheReviewHold", State().With(kStatus, Action::Stop), Event::Back,
             kStatus, {}, {Do(ClearReviewHold), Do(RequestStop), Arm(200)},
             State().With(kStatus, Action::Stop).Waiting(Req(PendingAction::StepBack, 200))},
        Case{"ViewWhileLiveDoesNothing", State(), Event::View, kStatus, {}, {}, State()},
        Case{"ViewOfStoredSamples", State().With(kStatus, Action::Stop), Event::View, kStatus, {},
             {Do(ResetAlarmLamps), Do(ClearReviewHold), Do(RequestStop), Arm(300)},
             State().With(kStatus, Action::View).Waiting(Req(PendingAction::ViewBuffer, 300))},
        Case{"SaveMovesToTheDataSetAndRemembersTheView", State().On(kSignal), Event::Save,
             kPosition, {}, {Do(RequestStop), Arm(300)},
             State().On(kPosition).From(kSignal).Waiting(Req(PendingAction::SaveData, 300))},
        // A second save before the first was performed returns to the view on screen too.
        Case{"SecondSaveKeepsTheViewToReturnTo",
             State().On(kPosition).From(kSignal).Waiting(Req(PendingAction::SaveData, 300)),
             Event::Save, kStrength, {}, {Do(RequestStop), Arm(300)},
             State().On(kStrength).From(kSignal).Waiting(Req(PendingAction::SaveData, 300))},
        Case{"SaveReplacesAPendingSwitch",
             State().On(kStrength).Waiting(kToStrength).ControlsOff(), Event::Save, kSignal, {},
             {Do(StopTimer), Do(EnableControls), Do(RequestStop), Arm(300)},
             State().On(kSignal).Waiting(Req(PendingAction::SaveData, 300))},
        // Stop within the save's interval: the save goes, and Stop is for the view on screen.
        Case{"StopReplacingAMenuSaveStopsTheViewOnScreen",
             State().On(kStatus).From(kSignal).Waiting(Req(PendingAction::SaveData, 300)),
             Event::Stop, kStatus, {}, {Do(RequestStop), Arm(200)},
             State().On(kSignal).From(kSignal).With(kSignal, Action::Stop).Waiting(kStopDisplay)},
        Case{"PlotViewSaveOfItsOwnDataSet", State().On(kStrength), Event::PlotViewSave, kStatus,
             {}, {Do(RequestStop), Arm(300)},
             State().On(kStrength).From(kStrength).Waiting(Req(PendingAction::SaveData, 300))},
        Case{"SavedReturns", State().On(kPosition).From(kSignal), Event::Saved, kStatus, {},
             {Do(FormActivate), Runs(kSignal, Action::Acquire)},
             State().On(kSignal).From(kSignal)},
        Case{"NoViewCommandAfterTheExit", State().Closing(), Event::SwitchToPlot, kSignal, {}, {},
             State().Closing()}),
    NameOf);

// --- Ticks: wait while the line is not free, then perform once ------------------------------
INSTANTIATE_TEST_SUITE_P(
    Ticks, DispatcherTable,
    testing::Values(
        // A thread owns the line, a prompt is open or a search is due: the timer runs on.
        Case{"WaitsWhileTheLineIsNotFree", State().Waiting(kWriteCode), Event::TickBusy, kStatus,
             {}, {}, State().Waiting(kWriteCode)},
        Case{"NothingAfterTheExit", State().Closing().Waiting(kWriteCode), Event::Tick, kStatus,
             {}, {}, State().Closing().Waiting(kWriteCode)},
        Case{"AnEmptySlotStopsTheTimer", State(), Event::Tick, kStatus, {}, {Do(StopTimer)},
             State()},
        // The command goes to the window with what was chosen at request time.
        Case{"DeviceCommandWithItsChoice", State().Waiting(kWriteCode), Event::Tick, kStatus, {},
             {Do(StopTimer), Performs(kWriteCode)}, State()},
        Case{"StopDisplay", State().With(kStatus, Action::Stop).Waiting(kStopDisplay), Event::Tick,
             kStatus, {}, {Do(StopTimer), Do(UpdateCaption), Runs(kStatus, Action::Stop)},
             State().With(kStatus, Action::Stop)},
        // Back is the action only for the step itself; the view is stopped after it.
        Case{"StepBack",
             State().With(kStatus, Action::Stop).Waiting(Req(PendingAction::StepBack, 200)),
             Event::Tick, kStatus, {},
             {Do(StopTimer), Do(UpdateCaption), Runs(kStatus, Action::Back)},
             State().With(kStatus, Action::Stop)},
        Case{"ViewBuffer",
             State().With(kStatus, Action::View).Waiting(Req(PendingAction::ViewBuffer, 300)),
             Event::Tick, kStatus, {},
             {Do(StopTimer), Do(EnableFastButton), Do(UpdateCaption),
              Runs(kStatus, Action::View)},
             State().With(kStatus, Action::View)}),
    NameOf);

// --- View switches: the start first, undone when the link refuses it ------------------------
INSTANTIATE_TEST_SUITE_P(
    Switches, DispatcherTable,
    testing::Values(
        Case{"PlotSwitchStartsTheNewView", State().On(kStrength).Waiting(kToStrength).ControlsOff(),
             Event::Tick, kStatus, {},
             {Do(StopTimer), Runs(kStrength, Action::Acquire), Do(CheckStart)},
             State().On(kStrength).Awaiting(PendingAction::ShowSignalStrength).ControlsOff()},
        Case{"PlotSwitchCompletes",
             State().On(kStrength).Awaiting(PendingAction::ShowSignalStrength).ControlsOff(), Event::Started,
             kStatus, {},
             {Layout(kStrength), Do(FormActivate), Do(SettlePause), Do(EnableControls)},
             State().On(kStrength)},
        Case{"RefusedPlotSwitchIsUndone",
             State().On(kStrength).Awaiting(PendingAction::ShowSignalStrength).ControlsOff(), Event::Refused,
             kStatus, {},
             {Runs(kStatus, Action::Acquire), Do(SettlePause), Do(EnableControls)}, State()},
        // A stopped view is laid out first and then shows its stored time.
        Case{"SwitchToAStoppedPlotView",
             State().On(kStrength).With(kStrength, Action::Stop).Waiting(kToStrength).ControlsOff(),
             Event::Tick, kStatus, {},
             {Do(StopTimer), Layout(kStrength), Do(FormActivate), Runs(kStrength, Action::Stop),
              Do(SettlePause), Do(EnableControls)},
             State().On(kStrength).With(kStrength, Action::Stop)},
        Case{"SwitchInDemoModeStartsNothing", State().Demo().On(kStrength).Waiting(kToStrength),
             Event::Tick, kStatus, {},
             {Do(StopTimer), Layout(kStrength), Do(FormActivate), Do(SettlePause)},
             State().Demo().On(kStrength)},
        Case{"BackToMainStartsTheStatusView",
             State().On(kSignal).From(kSignal).Waiting(kToStatus).ControlsOff(), Event::Tick, kStatus, {},
             {Do(StopTimer), Runs(kStatus, Action::Acquire), Do(CheckStart)},
             State().From(kSignal).Awaiting(PendingAction::ShowStatusAndSetup).ControlsOff()},
        Case{"BackToMainCompletesLive",
             State().From(kSignal).Awaiting(PendingAction::ShowStatusAndSetup).ControlsOff(), Event::Started,
             kStatus, {},
             {Layout(kStatus), Do(FormActivate), Runs(kStatus, Action::Acquire),
              Do(UpdateCaption), Runs(kStatus, Action::Acquire), Do(EnableControls)},
             State().From(kSignal)},
        Case{"RefusedBackToMainIsUndone",
             State().From(kSignal).Awaiting(PendingAction::ShowStatusAndSetup).ControlsOff(), Event::Refused,
             kStatus, {},
             {Runs(kSignal, Action::Acquire), Do(SettlePause), Do(EnableControls)},
             State().On(kSignal).From(kSignal)},
        // A stopped status view starts nothing, so a refusal changes nothing.
        Case{"RefusedBackToAStoppedStatusViewCompletes",
             State()
                 .From(kSignal)
                 .With(kStatus, Action::Stop)
                 .Awaiting(PendingAction::ShowStatusAndSetup).ControlsOff(),
             Event::Refused, kStatus, {},
             {Layout(kStatus), Do(FormActivate), Runs(kStatus, Action::Stop), Do(EnableControls)},
             State().From(kSignal).With(kStatus, Action::Stop)},
        Case{"BackToMainInDemoMode", State().Demo().On(kSignal).From(kSignal).Waiting(kToStatus),
             Event::Tick, kStatus, {},
             {Do(StopTimer), Layout(kStatus), Do(FormActivate), Runs(kStatus, Action::Acquire)},
             State().Demo().From(kSignal)},
        Case{"NoOutcomeWithoutAStart", State(), Event::Refused, kStatus, {}, {}, State()},
        Case{"NoOutcomeAfterTheExit",
             State().Closing().On(kStrength).Awaiting(PendingAction::ShowSignalStrength).ControlsOff(),
             Event::Started, kStatus, {}, {}, State().Closing().On(kStrength).ControlsOff()}),
    NameOf);

// --- The engineering window and the plot settings ------------------------------------------
INSTANTIATE_TEST_SUITE_P(
    Engineering, DispatcherTable,
    testing::Values(
        Case{"OpensFromTheViewOnScreen", State().On(kSignal), Event::OpenEngineering, kStatus, {},
             {Do(RequestStop), Arm(800), Do(ShowWaitCursor)},
             State().On(kEngineering).From(kSignal).Waiting(kOpenEngineering).Hourglass()},
        // The opening is replaced (Tools > Clear) or dropped (No in the recovery prompt): the
        // window never opens, so the view on screen is current again and the hourglass goes.
        Case{"ARequestReplacingTheOpeningGivesTheViewBack",
             State().On(kEngineering).From(kSignal).Waiting(kOpenEngineering).Hourglass(),
             Event::Request, kStatus, kClearAll, {Do(RequestStop), Arm(400), Do(ShowDefaultCursor)},
             State().On(kSignal).From(kSignal).Waiting(kClearAll)},
        Case{"ADroppedOpeningGivesTheViewBack",
             State().On(kEngineering).From(kSignal).Waiting(kOpenEngineering).Hourglass(),
             Event::Drop, kStatus, {}, {Do(StopTimer), Do(ShowDefaultCursor)},
             State().On(kSignal).From(kSignal)},
        Case{"AnOpeningNotYetShownCannotBeClosed",
             State().On(kEngineering).From(kSignal).Waiting(kOpenEngineering).Hourglass(),
             Event::CloseEngineering, kStatus, {}, {},
             State().On(kEngineering).From(kSignal).Waiting(kOpenEngineering).Hourglass()},
        Case{"NotTwice", State().On(kEngineering).From(kSignal), Event::OpenEngineering, kStatus, {},
             {}, State().On(kEngineering).From(kSignal)},
        Case{"OpeningReadsTheRegisters", State().On(kEngineering).From(kSignal).Waiting(kOpenEngineering),
             Event::Tick, kStatus, {},
             {Do(StopTimer), Performs(kOpenEngineering), Runs(kEngineering, Action::Stop)},
             State().On(kEngineering).From(kSignal)},
        Case{"ClosingReturnsAtOnce", State().On(kEngineering).From(kPosition), Event::CloseEngineering,
             kStatus, {}, {Do(RequestStop), Arm(1000)},
             State().On(kPosition).From(kPosition).Waiting(kCloseEngineering)},
        Case{"ClosedReadsTheSettingsAndRunsThePreviousView",
             State().On(kPosition).From(kPosition).Waiting(kCloseEngineering), Event::Tick, kStatus, {},
             {Do(StopTimer), Performs(kCloseEngineering), Runs(kPosition, Action::Acquire)},
             State().On(kPosition).From(kPosition)},
        Case{"ClosedInDemoModeDoesNothingMore",
             State().Demo().On(kStatus).From(kStatus).Waiting(kCloseEngineering), Event::Tick, kStatus, {},
             {Do(StopTimer)}, State().Demo().On(kStatus).From(kStatus)},
        Case{"AWriteIsPerformedByTheWindow", State().On(kEngineering).From(kStatus).Waiting(kWriteRegister),
             Event::Tick, kStatus, {}, {Do(StopTimer), Performs(kWriteRegister)},
             State().On(kEngineering).From(kStatus)},
        // While the window reads the registers no view command may start another thread.
        Case{"NoSwitchToAPlotView", State().On(kEngineering).From(kStatus), Event::SwitchToPlot, kSignal, {},
             {}, State().On(kEngineering).From(kStatus)},
        Case{"NoBackToMain", State().On(kEngineering).From(kSignal), Event::SwitchToMain, kStatus, {},
             {}, State().On(kEngineering).From(kSignal)},
        Case{"NoFunctionKeyView", State().On(kEngineering).From(kSignal), Event::ShowView, kStrength, {},
             {}, State().On(kEngineering).From(kSignal)},
        Case{"NoStop", State().On(kEngineering).From(kStatus), Event::Stop, kStatus, {}, {},
             State().On(kEngineering).From(kStatus)},
        Case{"NoBack", State().On(kEngineering).From(kStatus), Event::Back, kStatus, {}, {},
             State().On(kEngineering).From(kStatus)},
        Case{"NoView", State().On(kEngineering).From(kStatus), Event::View, kStatus, {}, {},
             State().On(kEngineering).From(kStatus)},
        Case{"NoSave", State().On(kEngineering).From(kStatus), Event::Save, kSignal, {}, {},
             State().On(kEngineering).From(kStatus)},
        Case{"NoPlotViewSave", State().On(kEngineering).From(kSignal), Event::PlotViewSave, kStatus, {},
             {}, State().On(kEngineering).From(kSignal)},
        Case{"NoPlotSettings", State().On(kEngineering).From(kStrength), Event::ApplyPlot, kStatus, {},
             {}, State().On(kEngineering).From(kStrength)},
        // The accepted entry travels with the request and reaches the window unchanged.
        Case{"PlotSettingsCarryTheirEntry", State().On(kStrength), Event::ApplyPlot, kStatus, {},
             {Do(RequestStop), Arm(400)}, State().On(kStrength).Waiting(ApplyRequest())},
        Case{"PlotSettingsAppliedThenTheViewRuns", State().On(kStrength).Waiting(ApplyRequest()),
             Event::Tick, kStatus, {},
             {Do(StopTimer), Performs(ApplyRequest()), Runs(kStrength, Action::Acquire)},
             State().On(kStrength)}),
    NameOf);

// clang-format on

TEST(Dispatcher, RunCurrentViewRunsTheViewOnScreenWithItsAction) {
    // The view is given an action other than its default Acquire, so the result shows that the
    // stored action is used and not a fixed one.
    Dispatcher dispatcher(State().On(kPosition).With(kPosition, Action::View));
    EXPECT_EQ(dispatcher.RunCurrentView(), Runs(kPosition, Action::View));
    // No With() is used, so this checks the default of the engineering view. The row for opening
    // that window relies on it: it expects Runs(kEngineering, Action::Stop) without setting an
    // action.
    EXPECT_EQ(Dispatcher(State().On(V::Engineering)).ViewAction(V::Engineering), Action::Stop);
}

// Two commands within one interval: only the second is performed, once.
TEST(Dispatcher, OnlyTheNewestOfTwoRequestsIsPerformed) {
    // A dispatcher without a given state starts on a live status view with an empty slot. Here the
    // events run one after another on the same object, which the single-event rows above cannot
    // show.
    Dispatcher dispatcher;
    // Puts the stop into the slot with an interval of 200 ms. Its returned actions are ignored,
    // because the table already checks them.
    dispatcher.Stop();
    // Takes the slot before any tick has performed the stop. The stop's caption update and RunView
    // must therefore be absent from the ticks below.
    dispatcher.Request(kWriteCode);
    // A busy tick must leave the request where it is, or the next line would find an empty slot.
    EXPECT_EQ(dispatcher.Tick(true), WindowActions{});
    // The timer is stopped before the command is handed over, so one request gives one
    // performance. The outer parentheses are needed because the macro would otherwise split its
    // arguments at the comma inside the braces.
    EXPECT_EQ(dispatcher.Tick(false), (WindowActions{Do(StopTimer), Performs(kWriteCode)}));
    // The tick before has emptied the slot, so this one has nothing to perform and only stops the
    // timer.
    EXPECT_EQ(dispatcher.Tick(false), WindowActions{Do(StopTimer)});
    // Neither the replaced stop nor the performed command may remain in the slot.
    EXPECT_FALSE(dispatcher.HasPending());
}

}  // namespace
}  // namespace korvalin
