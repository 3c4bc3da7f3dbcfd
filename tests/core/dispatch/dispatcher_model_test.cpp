// Seeded random interleavings of the user's requests, the dispatcher's ticks, workers starting
// and ending, communication failures and prompt answers, run against the core Dispatcher and a
// small model of the window that applies its actions as the window does. After every step the
// window must be consistent (see CheckInvariants); at the end of every sequence the pending
// request must have been performed or dropped. A failure prints the seed and the shortest
// sequence that still fails.
//
// KORVALIN_MODEL_SEQUENCES sets how many sequences run (default 2,000, 100,000 steps).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/dispatch/dispatcher.h"

// Named apart: the test programs compile in batches with the dispatcher's table test.
namespace korvalin::dispatcher_model {
namespace {

enum class Kind : std::uint8_t {
    // The user
    PlotButton,  // a plot view's button: SwitchToPlotView(view)
    ViewKey,     // F2 to F5: ShowView(view)
    BackToMain,  // SwitchToStatusAndSetup
    Acquire,
    Stop,
    Back,
    ViewButton,    // View (replay)
    MenuSave,      // File > Save > data set `view`
    PlotViewSave,  // "Save Data"
    Load,          // File > Load... with a chosen file
    Clear,         // Tools > Clear Data Buffers
    DeviceCommand,
    Search,  // Tools > Search
    OpenEngineering,
    CloseEngineering,
    EngineeringWrite,
    ApplyPlot,
    Exit,
    // The program around the dispatcher
    Tick,         // ReadWriteTimer
    RestartTick,  // RestartTimer
    WorkerEnds,   // a worker whose stop was requested ends (a replay may also end by itself)
    WorkerFails,  // a live worker gives up after repeated failures
    Answer,       // the open prompt is answered
};

// An answer to whichever prompt is open: recovery (Yes, All, No) or "Cannot Detect" (Retry,
// Ignore).
enum class Choice : std::uint8_t { Yes, All, No };

struct Event {
    Kind kind = Kind::Tick;
    MainView view = MainView::StatusAndSetup;
    // What the outside world does when this event leads to it: a command or identification
    // that fails, a save that is cancelled, a file that is not a data file, a search that finds
    // nothing.
    bool fails = false;
    Choice choice = Choice::Yes;
};

const char* NameOf(Kind kind) {
    static const char* const kNames[] = {
        "PlotButton",
        "ViewKey",
        "BackToMain",
        "Acquire",
        "Stop",
        "Back",
        "ViewButton",
        "MenuSave",
        "PlotViewSave",
        "Load",
        "Clear",
        "DeviceCommand",
        "Search",
        "OpenEngineering",
        "CloseEngineering",
        "EngineeringWrite",
        "ApplyPlot",
        "Exit",
        "Tick",
        "RestartTick",
        "WorkerEnds",
        "WorkerFails",
        "Answer",
    };
    return kNames[static_cast<int>(kind)];
}

std::string Describe(const std::vector<Event>& events) {
    std::ostringstream out;
    for (const Event& e : events) {
        out << "  " << NameOf(e.kind) << " view=" << Index(e.view) << (e.fails ? " fails" : "")
            << " choice=" << static_cast<int>(e.choice) << '\n';
    }
    return out.str();
}

enum class Prompt : std::uint8_t { None, Recovery, CannotDetect };

struct Worker {
    MainView view = MainView::StatusAndSetup;
    bool live = true;
};

// The window as far as the dispatcher can see it, with the line and the link's flags. Its
// routines follow the window's: RunView, the performs, the search, the recovery prompt.
class ModelWindow {
  public:
    explicit ModelWindow(std::string& violation) : violation_(violation) {}

    void Handle(const Event& e) {
        event_ = e;
        if (prompt_ != Prompt::None && IsUserRequest(e.kind)) {
            return;  // the prompt is modal
        }
        switch (e.kind) {
            case Kind::PlotButton:
                if (IsPlotView(e.view) && !engineeringShown_) {
                    Apply(d_.SwitchToPlotView(e.view));
                }
                break;
            case Kind::ViewKey:
                if (MenusOn()) {
                    Apply(d_.ShowView(e.view));
                }
                break;
            case Kind::BackToMain:
                if (IsPlotView(d_.ViewOnScreen())) {
                    Apply(d_.SwitchToStatusAndSetup());
                }
                break;
            case Kind::Acquire:
                Apply(d_.Acquire());
                break;
            case Kind::Stop:
                Apply(d_.Stop());
                break;
            case Kind::Back:
                Apply(d_.Back());
                break;
            case Kind::ViewButton:
                Apply(d_.View());
                break;
            case Kind::MenuSave:
                if (MenusOn() && e.view != MainView::Engineering) {
                    Apply(d_.RequestSave(e.view, request_interval::kSaveData));
                }
                break;
            case Kind::PlotViewSave:
                if (IsPlotView(d_.ViewOnScreen())) {
                    Apply(d_.PlotViewSave(request_interval::kSaveData));
                }
                break;
            case Kind::Load:
                if (MenusOn()) {
                    Apply(d_.Request({PendingAction::LoadData, 0, request_interval::kLoadData}));
                }
                break;
            case Kind::Clear:
                if (MenusOn() && !d_.DemoMode()) {
                    Apply(d_.Request(
                        {PendingAction::ClearBuffers, 4, request_interval::kClearBuffers}));
                }
                break;
            case Kind::DeviceCommand:
                if (MenusOn() && !d_.DemoMode()) {
                    Apply(d_.Request(
                        {PendingAction::SetInterpolation, 255, request_interval::kDeviceCommand}));
                }
                break;
            case Kind::Search:
                if (MenusOn() && d_.DemoMode()) {
                    Apply(d_.Request(
                        {PendingAction::SearchElectronics, 0, request_interval::kSearch}));
                }
                break;
            case Kind::OpenEngineering:
                if (MenusOn() && !d_.DemoMode()) {
                    Apply(d_.OpenEngineering());
                }
                break;
            case Kind::CloseEngineering:
                if (engineeringShown_) {
                    engineeringShown_ = false;  // the user closed it
                    Apply(d_.CloseEngineering());
                }
                break;
            case Kind::EngineeringWrite:
                if (engineeringShown_) {
                    Apply(d_.Request({PendingAction::EngWriteRegister, 0xC114,
                                      request_interval::kEngineeringWrite}));
                }
                break;
            case Kind::ApplyPlot:
                if (IsPlotView(d_.ViewOnScreen()) && !d_.EngineeringOpen()) {
                    PlotSettingsEntry entry{};
                    entry.view = d_.ViewOnScreen();
                    Apply(d_.ApplyPlotSettings(entry));
                }
                break;
            case Kind::Exit:
                Exit();
                break;
            case Kind::Tick:
                if (timerArmed_) {
                    Apply(d_.Tick(LineUnavailable()));
                }
                break;
            case Kind::RestartTick:
                RestartTimerTimer();
                break;
            case Kind::WorkerEnds:
                if (worker_ && (stopRequested_ || (!worker_->live && e.fails))) {
                    Terminate(false);
                }
                break;
            case Kind::WorkerFails:
                if (worker_ && worker_->live) {
                    Terminate(true);
                }
                break;
            case Kind::Answer:
                Answer(e.choice);
                break;
        }
        CheckInvariants();
    }

    bool Settled() const { return !d_.HasPending() || closing_; }
    bool Closing() const { return closing_; }
    bool PromptOpen() const { return prompt_ != Prompt::None; }
    bool HasWorker() const { return worker_.has_value(); }
    bool RestartDue() const { return restartDue_; }

  private:
    static bool IsUserRequest(Kind kind) {
        return kind <= Kind::ApplyPlot;  // Exit is allowed: closing dismisses the prompt
    }
    static bool IsPlotView(MainView view) {
        return view == MainView::EncoderSignal || view == MainView::SignalStrength ||
               view == MainView::EncoderPosition;
    }
    // The File, View, Settings and Tools menus are off while the engineering window is shown.
    bool MenusOn() const { return !engineeringShown_; }
    bool LineUnavailable() const { return prompt_ != Prompt::None || restartDue_ || busy_; }

    void Fail(const std::string& what) {
        if (violation_.empty()) {
            violation_ = what;
        }
    }

    // The main thread talks to the electronics.
    void TouchLine(const char* who) {
        if (closing_) {
            Fail(std::string(who) + " used the line after the exit");
        }
        if (prompt_ != Prompt::None) {
            Fail(std::string(who) + " used the line while a prompt was open");
        }
        if (busy_) {
            Fail(std::string(who) + " used the line while a worker owned it");
        }
    }

    void Apply(const WindowActions& actions) {
        for (const WindowAction& action : actions) {
            Apply(action);
        }
    }

    void Apply(const WindowAction& a) {
        switch (a.op) {
            case WindowOp::RequestStop:
                stopRequested_ = true;
                break;
            case WindowOp::ArmTimer:
                timerArmed_ = true;
                break;
            case WindowOp::StopTimer:
                timerArmed_ = false;
                break;
            case WindowOp::DisableControls:
            case WindowOp::EnableControls:
                controlsOn_ = a.op == WindowOp::EnableControls;
                break;
            case WindowOp::RunView:
                RunView(a.view, a.action);
                break;
            case WindowOp::CheckStart:
                Apply(d_.StartOutcome(refused_));
                break;
            case WindowOp::LayoutView:
                layout_ = a.view;
                break;
            case WindowOp::Perform:
                Perform(a.request);
                break;
            case WindowOp::ShowWaitCursor:
            case WindowOp::ShowDefaultCursor:
                hourglass_ = a.op == WindowOp::ShowWaitCursor;
                break;
            case WindowOp::SetReviewHold:
            case WindowOp::ClearReviewHold:
            case WindowOp::UpdateCaption:
            case WindowOp::ResetAlarmLamps:
            case WindowOp::FormActivate:
            case WindowOp::SettlePause:
            case WindowOp::EnableFastButton:
                break;
        }
    }

    // The window's RunView over the instrument's acquisition control.
    void RunView(MainView view, AcquisitionAction action) {
        if (!d_.MayRun(view, action)) {
            return;
        }
        if (view == MainView::Engineering) {
            if (!d_.DemoMode()) {
                Start(view, true, true);
            }
            return;
        }
        if (d_.DemoMode() && action == AcquisitionAction::Acquire) {
            return;
        }
        switch (action) {
            case AcquisitionAction::Stop:
                stopRequested_ = true;
                break;
            case AcquisitionAction::Acquire:
                Start(view, true, false);
                break;
            case AcquisitionAction::View:
                Start(view, false, false);
                break;
            case AcquisitionAction::Back:
                break;
        }
    }

    // The link's start: its own running thread goes on, another thread's refuses the start.
    void Start(MainView view, bool live, bool engineering) {
        if (finalStop_ || closing_) {
            Fail("a worker was started after the exit");
            return;
        }
        if (d_.HasPending()) {
            Fail("a start cleared the stop request of a waiting request");
        }
        if (!engineering && worker_ && worker_->view == view) {
            stopRequested_ = false;
            return;
        }
        if (busy_) {
            refused_ = true;
            return;
        }
        refused_ = false;
        stopRequested_ = false;
        worker_ = Worker{view, live};
        busy_ = true;
    }

    // A worker's termination handler, on the main thread.
    void Terminate(bool failed) {
        worker_.reset();
        busy_ = false;
        if (!finalStop_) {
            stopRequested_ = false;
        } else if (!stopRequested_) {
            Fail("the stop request was cleared after the final stop");
        }
        if (failed) {
            RecoverCommunication();
        }
    }

    void Perform(const PendingRequest& request) {
        if (busy_) {
            Fail("a request was performed while a worker owned the line");
        }
        switch (request.action) {
            case PendingAction::SearchElectronics:
                FindElectronics();
                return;
            case PendingAction::SaveData:
                if (!HasDataSet(d_.CurrentView())) {
                    Fail("a save was performed for a view without data");
                }
                Apply(d_.Saved());
                return;
            case PendingAction::LoadData:
                if (!event_.fails) {
                    const MainView loaded = event_.view == MainView::Engineering
                                                ? MainView::EncoderSignal
                                                : event_.view;
                    d_.ShowLoadedView(loaded);
                    layout_ = loaded;
                    Apply(d_.Stop());
                }
                Apply(d_.RunCurrentView());
                return;
            case PendingAction::ClearBuffers:
                Apply(d_.RunCurrentView());
                return;
            case PendingAction::OpenEngineering:
                engineeringShown_ = true;
                return;
            case PendingAction::CloseEngineering:
                if (!d_.DemoMode()) {
                    TouchLine("ReadSettings");
                }
                return;
            case PendingAction::ApplyPlotSettings:
                return;
            default:
                break;
        }
        // Device commands and the engineering window's writes.
        if (d_.DemoMode()) {
            Apply(d_.RunCurrentView());
            return;
        }
        TouchLine("a device command");
        if (event_.fails) {
            RecoverCommunication();
        } else {
            Apply(d_.RunCurrentView());
        }
    }

    void RunCurrentViewUnlessPending() {
        if (!d_.HasPending()) {
            Apply(d_.RunCurrentView());
        }
    }

    void FindElectronics() {
        if (closing_) {
            return;
        }
        if (busy_ || worker_) {
            stopRequested_ = true;
            restartDue_ = true;
            return;
        }
        TouchLine("the search");
        if (event_.fails) {
            prompt_ = Prompt::CannotDetect;
            return;
        }
        d_.SetDemoMode(false);
        layout_ = d_.LayoutOnScreen();
        RunCurrentViewUnlessPending();
    }

    void EnterDemoMode() {
        refused_ = false;
        d_.SetDemoMode(true);
    }

    void RecoverCommunication() {
        if (closing_ || recovering_) {
            return;
        }
        recovering_ = true;
        if (!busy_) {
            TouchLine("StopStreaming");
        }
        prompt_ = Prompt::Recovery;
    }

    void Answer(Choice choice) {
        const Prompt prompt = prompt_;
        if (prompt == Prompt::None) {
            return;
        }
        prompt_ = Prompt::None;
        if (prompt == Prompt::CannotDetect) {
            if (choice == Choice::No) {
                EnterDemoMode();
            } else {
                restartDue_ = true;
            }
            return;
        }
        recovering_ = false;
        switch (choice) {
            case Choice::No:
                Apply(d_.DropPending());
                EnterDemoMode();
                return;
            case Choice::All:
                restartDue_ = true;
                return;
            case Choice::Yes:
                ReconnectWhenLineFree();
                return;
        }
    }

    void ReconnectWhenLineFree() {
        if (busy_) {
            stopRequested_ = true;
            reconnectDue_ = true;
            restartDue_ = true;
            return;
        }
        TouchLine("the reconnection");
        if (event_.fails) {
            RecoverCommunication();
            return;
        }
        d_.SetDemoMode(false);
        layout_ = d_.LayoutOnScreen();
        RunCurrentViewUnlessPending();
    }

    void RestartTimerTimer() {
        if (!restartDue_ || prompt_ != Prompt::None || closing_) {
            return;
        }
        if (reconnectDue_) {
            if (busy_) {
                return;
            }
            restartDue_ = false;
            reconnectDue_ = false;
            ReconnectWhenLineFree();
            return;
        }
        restartDue_ = false;
        FindElectronics();
    }

    void Exit() {
        Apply(d_.Shutdown());
        closing_ = true;
        restartDue_ = false;
        finalStop_ = true;
        stopRequested_ = true;
        prompt_ = Prompt::None;
    }

    void CheckInvariants() {
        if (closing_) {
            if (d_.HasPending() || timerArmed_) {
                Fail("a request or the timer outlived the exit");
            }
            return;
        }
        const DispatcherState& s = d_.State();
        if (timerArmed_ != s.pending.has_value()) {
            Fail("the timer runs exactly while a request waits");
        }
        if (s.pending && busy_ && !stopRequested_) {
            Fail("a request waits on a worker that was not asked to stop");
        }
        const bool wantsHourglass = s.pending && WantsWaitCursor(*s.pending, s.controlsOff);
        if (hourglass_ != wantsHourglass) {
            Fail(hourglass_ ? "the hourglass stayed on" : "the hourglass is missing");
        }
        const bool switchWaits = s.pending && IsViewSwitch(s.pending->action);
        if (!controlsOn_ && !switchWaits) {
            Fail("the controls stayed off with no switch waiting");
        }
        if (controlsOn_ == s.controlsOff) {
            Fail("the controls are not as the dispatcher says");
        }
        if (layout_ != d_.LayoutOnScreen()) {
            Fail("the layout on screen is not the view the dispatcher names");
        }
        if (engineeringShown_ != (d_.ViewOnScreen() == MainView::Engineering)) {
            Fail("the engineering window is not where the dispatcher says");
        }
        if (worker_ && !busy_) {
            Fail("a worker runs without owning the line");
        }
    }

    std::string& violation_;
    Dispatcher d_;
    Event event_;
    MainView layout_ = MainView::StatusAndSetup;
    bool engineeringShown_ = false;
    bool timerArmed_ = false;
    bool controlsOn_ = true;
    bool hourglass_ = false;
    std::optional<Worker> worker_;
    bool busy_ = false;
    bool stopRequested_ = false;
    bool refused_ = false;
    bool finalStop_ = false;
    bool closing_ = false;
    Prompt prompt_ = Prompt::None;
    bool recovering_ = false;
    bool restartDue_ = false;
    bool reconnectDue_ = false;
};

constexpr int kStepsPerSequence = 50;
// Steps without user requests after a sequence, for the pending request to be settled.
constexpr int kDrainSteps = 200;

Event RandomEvent(std::mt19937& random) {
    // The program's own events come more often than the user's.
    static const Kind kWeighted[] = {
        Kind::PlotButton,
        Kind::ViewKey,
        Kind::BackToMain,
        Kind::Acquire,
        Kind::Stop,
        Kind::Back,
        Kind::ViewButton,
        Kind::MenuSave,
        Kind::PlotViewSave,
        Kind::Load,
        Kind::Clear,
        Kind::DeviceCommand,
        Kind::Search,
        Kind::OpenEngineering,
        Kind::CloseEngineering,
        Kind::EngineeringWrite,
        Kind::ApplyPlot,
        Kind::Tick,
        Kind::Tick,
        Kind::Tick,
        Kind::Tick,
        Kind::RestartTick,
        Kind::RestartTick,
        Kind::WorkerEnds,
        Kind::WorkerEnds,
        Kind::WorkerEnds,
        Kind::WorkerFails,
        Kind::Answer,
        Kind::Answer,
    };
    constexpr int kKinds = sizeof(kWeighted) / sizeof(kWeighted[0]);
    Event e;
    // Exit is rare, so that most sequences explore the living program.
    e.kind = std::uniform_int_distribution<int>(0, 399)(random) == 0
                 ? Kind::Exit
                 : kWeighted[std::uniform_int_distribution<int>(0, kKinds - 1)(random)];
    e.view = static_cast<MainView>(std::uniform_int_distribution<int>(0, 4)(random));
    e.fails = std::uniform_int_distribution<int>(0, 5)(random) == 0;
    e.choice = static_cast<Choice>(std::uniform_int_distribution<int>(0, 2)(random));
    return e;
}

// The program left alone: timers tick, asked workers end, prompts are answered Yes (with a
// working line), until nothing waits.
bool Drain(ModelWindow& window) {
    for (int step = 0; step < kDrainSteps && !window.Settled(); ++step) {
        for (const Kind kind : {Kind::Answer, Kind::WorkerEnds, Kind::RestartTick, Kind::Tick}) {
            Event e;
            e.kind = kind;
            window.Handle(e);
        }
    }
    return window.Settled();
}

// Runs one sequence; returns the violation found, or "".
std::string RunSequence(const std::vector<Event>& events, int* steps = nullptr) {
    std::string violation;
    ModelWindow window(violation);
    for (const Event& e : events) {
        window.Handle(e);
        if (steps != nullptr) {
            ++*steps;
        }
        if (!violation.empty()) {
            return violation;
        }
    }
    if (!Drain(window) && violation.empty()) {
        violation = "a request waited for ever";
    }
    return violation;
}

// Drops events one at a time while the sequence still fails.
std::vector<Event> Shrink(std::vector<Event> events) {
    bool shorter = true;
    while (shorter) {
        shorter = false;
        for (std::size_t i = 0; i < events.size(); ++i) {
            std::vector<Event> candidate = events;
            candidate.erase(candidate.begin() + static_cast<std::ptrdiff_t>(i));
            if (!RunSequence(candidate).empty()) {
                events = std::move(candidate);
                shorter = true;
                break;
            }
        }
    }
    return events;
}

int SequencesToRun() {
    if (const char* text = std::getenv("KORVALIN_MODEL_SEQUENCES")) {
        const int n = std::atoi(text);
        if (n > 0) {
            return n;
        }
    }
    return 2000;
}

TEST(DispatcherModel, EveryInterleavingLeavesAConsistentWindow) {
    const int sequences = SequencesToRun();
    int steps = 0;
    for (int seed = 1; seed <= sequences; ++seed) {
        std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
        std::vector<Event> events;
        for (int i = 0; i < kStepsPerSequence; ++i) {
            events.push_back(RandomEvent(random));
        }
        const std::string violation = RunSequence(events, &steps);
        if (!violation.empty()) {
            const std::vector<Event> shortest = Shrink(events);
            FAIL() << "seed " << seed << ": " << violation << "\nshortest sequence ("
                   << shortest.size() << " events), then the program left alone:\n"
                   << Describe(shortest) << "fails with: " << RunSequence(shortest);
        }
    }
    std::printf("%d sequences, %d steps\n", sequences, steps);
}

// The interleavings the window got wrong, as fixed sequences.
TEST(DispatcherModel, TheInterleavingsThatOnceBrokeTheWindow) {
    auto event = [](Kind kind, MainView view = MainView::StatusAndSetup) {
        Event e;
        e.kind = kind;
        e.view = view;
        return e;
    };
    const MainView signal = MainView::EncoderSignal;
    const MainView status = MainView::StatusAndSetup;
    const std::vector<std::vector<Event>> sequences{
        // A menu save from a plot view, replaced by Stop within its interval.
        {event(Kind::PlotButton, signal), event(Kind::WorkerEnds), event(Kind::Tick),
         event(Kind::MenuSave, status), event(Kind::Stop)},
        // F6, then Tools > Clear before the engineering window shows.
        {event(Kind::OpenEngineering), event(Kind::Clear), event(Kind::WorkerEnds)},
        // F6, then No in a recovery prompt before the engineering window shows.
        {event(Kind::OpenEngineering), event(Kind::WorkerFails), event(Kind::Answer)},
        // Acquire while a command waits for the line.
        {event(Kind::DeviceCommand), event(Kind::Acquire), event(Kind::Tick)},
        // A load replaced by Back: the hourglass goes with it.
        {event(Kind::Stop), event(Kind::WorkerEnds), event(Kind::Tick), event(Kind::Load),
         event(Kind::Back)},
    };
    for (std::size_t i = 0; i < sequences.size(); ++i) {
        EXPECT_EQ(RunSequence(sequences[i]), "") << "sequence " << i << ":\n"
                                                 << Describe(sequences[i]);
    }
}

}  // namespace
}  // namespace korvalin::dispatcher_model
