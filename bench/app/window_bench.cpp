// The program's window against paced simulated electronics (an Orla-x on COM1 at 38400 baud, or
// 9600 with --baud 9600, served by korvalin-sim in a process of its own). First each view's
// thread runs alone, with displays that draw nothing; then the window goes live in the status
// view, then in each plot view in turn, then opens the engineering window. Prints how long the
// window takes to reach the screen, the main thread's event-loop latency and its longest busy
// stretches, the CPU and memory of the process (its worker threads included) and the samples a
// second each view stores and draws (refreshes a second for the engineering window) beside the
// line's practical limit and beside its thread alone, each with its limit and the ratio, and a
// summary of the views at the end. `--view` measures one view only (for a profiler). Fails only
// when the set-up fails: the window never shows, the electronics are not found, no live data
// arrives, a view does not switch, a prompt nobody expected appears or the window does not shut
// down. The figures themselves never fail it.
#include <stdlib.h>

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "busy_stretches.h"
#include "commands/connection_commands.h"
#include "core/acquisition/data_sets.h"
#include "dialogs/engineering_display_form.h"
#include "latency_probe.h"
#include "main_window/main_form.h"
#include "platform/data_directory.h"
#include "platform/decimal_point.h"
#include "process_figures.h"
#include "ring_progress.h"
#include "scripted_prompts.h"
#include "simulator_process.h"
#include "threads_alone.h"

namespace {

using namespace korvalin;
using namespace korvalin::bench;
using namespace korvalin::testing_support;
using SteadyTime = std::chrono::steady_clock;
using Error = std::optional<std::string>;

constexpr int kCom = 1;
// The electronics' two rates; the first unless --baud says otherwise.
constexpr int kBauds[] = {38400, 9600};

// 8E1: start, 8 data, parity and stop bits a character.
constexpr double CharactersPerSecond(int baud) {
    return baud / 11.0;
}
// The 1.5 characters of quiet the device needs after a sync to tell a lone sync from a frame.
constexpr double kSyncGap = 1.5;
// A status sample moves about 120 characters (six syncs, four register requests and their
// replies), each 11 bits on the line (8E1), and waits out the gap after each of its syncs.
constexpr double kCharactersPerStatusSample = 120.0 + 6 * kSyncGap;

// The plot views' samples in characters on the line. A sync exchange is the sync byte, its
// answer and the sync gap; a register read a 10-byte request and an 8-byte reply; a position
// three register reads with a sync exchange between them. A streamed signal point is 10 bytes
// and needs no sync.
constexpr double kSyncExchange = 2.0 + kSyncGap;
constexpr double kRegisterRead = 10.0 + 8.0;
constexpr double kPositionRead = 3 * kRegisterRead + 2 * kSyncExchange;
constexpr double kCharactersPerSignalPoint = 10.0;
constexpr double kCharactersPerStrengthSample =
    3 * kSyncExchange + 2 * kRegisterRead + kPositionRead;
constexpr double kCharactersPerPositionSample = kSyncExchange + kPositionRead;

// One engineering refresh: sixteen synchronised register reads, the controller's version
// (a 2-byte value) and its two 4-byte counters, each after a sync of its own, and the position
// after one. A 4-byte value's reply is 10 bytes.
constexpr double kValue32Read = 10.0 + 10.0;
constexpr double kCharactersPerEngineeringRefresh =
    16 * (kSyncExchange + kRegisterRead) + (kSyncExchange + kRegisterRead) +
    2 * (kSyncExchange + kValue32Read) + (kSyncExchange + kPositionRead);

// Goals of every view: a share of a core, the event loop's latency and its longest stretch of
// work, the window's rate beside its thread alone and beside the line's practical limit.
constexpr double kPlotCpuGoalPercent = 3.0;
constexpr double kPlotLatencyGoalMs = 16.0;
constexpr double kPlotLatencyP99GoalMs = 8.0;
constexpr double kBusyGoalMs = 4.0;
constexpr double kAloneGoalPercent = 98.0;
constexpr double kLimitGoalPercent = 97.0;

constexpr double kOnScreenLimitMs = 1000.0;
constexpr double kLatencyLimitMs = 50.0;
constexpr double kCpuLimitPercent = 10.0;
constexpr double kMemoryLimitMb = 150.0;
constexpr double kBytesPerMb = 1e6;

constexpr auto kProbeInterval = std::chrono::milliseconds(10);
constexpr auto kIdleTime = std::chrono::seconds(2);
constexpr auto kSimulatorStartTimeout = std::chrono::seconds(10);
constexpr auto kFirstSampleTimeout = std::chrono::seconds(10);
// The view switch waits 800 ms for the line, then the view's thread starts.
constexpr auto kViewSwitchTimeout = std::chrono::seconds(10);
// The shutdown takes 1400 ms by design; anything far beyond that is a hang.
constexpr auto kShutdownTimeout = std::chrono::seconds(15);
constexpr double kMaxSeconds = 600.0;

double MsBetween(SteadyTime::time_point from, SteadyTime::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Handles events until `condition` holds or the time is up, looking every 10 ms; the event
// loop sleeps in between. True when it holds.
bool RunEventsUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    if (condition()) {
        return true;
    }
    const auto deadline = SteadyTime::now() + timeout;
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (condition() || SteadyTime::now() >= deadline) {
            loop.quit();
        }
    });
    look.start(kProbeInterval);
    loop.exec();
    return condition();
}

void RunEventsFor(std::chrono::milliseconds duration) {
    QEventLoop loop;
    QTimer::singleShot(duration, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// The views `--view` may name, as the summary names them.
constexpr const char* kViewNames[] = {"status", "signal", "strength", "position", "engineering"};

struct Options {
    double seconds = 10.0;
    int baud = kBauds[0];
    // Only this view is measured; every view when empty.
    std::string view;

    bool Measures(const char* name) const { return view.empty() || view == name; }
};

bool IsViewName(const std::string& text) {
    for (const char* name : kViewNames) {
        if (text == name) {
            return true;
        }
    }
    return false;
}

// 0 unless `text` is one of the electronics' rates.
int BaudOf(const char* text) {
    for (const int baud : kBauds) {
        if (std::to_string(baud) == text) {
            return baud;
        }
    }
    return 0;
}

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
            char* end = nullptr;
            options.seconds = std::strtod(argv[++i], &end);
            if (*end != '\0' || !(options.seconds > 0.0 && options.seconds <= kMaxSeconds)) {
                std::fprintf(stderr, "--seconds must be a number above 0 and at most %.0f\n",
                             kMaxSeconds);
                return std::nullopt;
            }
        } else if (std::strcmp(argv[i], "--baud") == 0 && i + 1 < argc) {
            options.baud = BaudOf(argv[++i]);
            if (options.baud == 0) {
                std::fprintf(stderr, "--baud must be 38400 or 9600\n");
                return std::nullopt;
            }
        } else if (std::strcmp(argv[i], "--view") == 0 && i + 1 < argc) {
            options.view = argv[++i];
            if (!IsViewName(options.view)) {
                std::fprintf(stderr,
                             "--view must be status, signal, strength, position or engineering\n");
                return std::nullopt;
            }
        } else {
            std::fprintf(stderr,
                         "usage: %s [--seconds S] [--baud 38400|9600] [--view V]   (each view, "
                         "default 10 s, at most %.0f; V: status, signal, strength, position or "
                         "engineering)\n",
                         argv[0], kMaxSeconds);
            return std::nullopt;
        }
    }
    return options;
}

// One line of the table; a limit of 0 marks a figure shown for information only.
struct Row {
    const char* figure;
    double value;
    const char* unit;
    double limit;
    std::string note;
};

void PrintTable(const std::vector<Row>& rows) {
    std::printf("%-28s %10s %10s %7s\n", "figure", "value", "limit", "ratio");
    for (const Row& row : rows) {
        if (row.limit > 0.0) {
            std::printf("%-28s %7.1f %-3s %6.1f %-3s %7.3f", row.figure, row.value, row.unit,
                        row.limit, row.unit, row.value / row.limit);
        } else {
            std::printf("%-28s %7.1f %-3s %10s %7s", row.figure, row.value, row.unit, "-", "-");
        }
        std::printf("%s%s\n", row.note.empty() ? "" : "  ", row.note.c_str());
    }
}

// What one view's measuring time gave.
struct ViewFigures {
    bool measured = false;
    double seconds = 0.0;
    LatencySummary latency;
    BusySummary busy;
    double cpuPercent = 0.0;
    double samplesPerSecond = 0.0;
    // The view's thread alone, before the window went live; 0 where no thread runs alone.
    double aloneSamplesPerSecond = 0.0;
    double aloneCpuPercent = 0.0;
};

struct PlotViewRun {
    const char* name;  // as --view and the summary name it
    const char* button;
    MainView view;
    DataFileKind kind;
    const char* samples;  // what a sample of the view is, in the table
    double charactersPerSample;
    const char* lineNote;
    ViewFigures figures;
};

class WindowBench {
  public:
    WindowBench(const Options& options, SteadyTime::time_point started,
                SteadyTime::time_point applicationReady)
        : options_(options), started_(started), applicationReady_(applicationReady) {}
    ~WindowBench() {
        // The window's thread ends before the electronics go away.
        window_.reset();
        simulator_.reset();
    }
    WindowBench(const WindowBench&) = delete;
    WindowBench& operator=(const WindowBench&) = delete;

    int Run() {
        using Step = Error (WindowBench::*)();
        static constexpr Step kSteps[] = {
            &WindowBench::ShowWindow,       &WindowBench::MeasureIdle,
            &WindowBench::StartSimulator,   &WindowBench::MeasureThreadsAlone,
            &WindowBench::GoLive,           &WindowBench::Measure,
            &WindowBench::MeasurePlotViews, &WindowBench::MeasureEngineering,
            &WindowBench::Shutdown};
        if (!directory_.isValid()) {
            return Fail("no temporary directory");
        }
        for (const Step step : kSteps) {
            if (const Error error = (this->*step)()) {
                return Fail(*error);
            }
        }
        PrintFigures();
        const bool stoppedCleanly = simulator_->Stop();
        if (!stoppedCleanly) {
            std::printf("note: the simulator did not end cleanly on SIGTERM\n");
        }
        return 0;
    }

  private:
    std::filesystem::path Directory() const { return directory_.path().toStdString(); }

    int Fail(const std::string& reason) {
        std::printf("window bench: set-up failed: %s\n", reason.c_str());
        prompts_ = nullptr;
        window_.reset();
        if (simulator_) {
            simulator_->Stop();
            std::printf("simulator log:\n%s", simulator_->Log().c_str());
        }
        return 1;
    }

    Error ShowWindow() {
        const auto settings = Directory() / "settings";
        std::filesystem::create_directories(settings);
        auto prompts = std::make_unique<testing_support::ScriptedPrompts>();
        prompts_ = prompts.get();
        MainFormSetup setup;
        setup.prompts = std::move(prompts);
        setup.dataDirectory = DataDirectory();
        setup.settingsDirectory = settings;
        window_ = std::make_unique<TMainForm>(std::move(setup));
        constructed_ = SteadyTime::now();
        window_->show();
        if (!QTest::qWaitForWindowExposed(window_.get())) {
            return "the window was never exposed";
        }
        onScreen_ = SteadyTime::now();
        sinceExecMs_ = MsSinceProcessStart();
        return UnexpectedPrompts();
    }

    // The window on screen with nothing live, the probes running: the CPU every view's figure
    // includes before the view does anything.
    Error MeasureIdle() {
        const double cpuBefore = ProcessCpuSeconds();
        const auto began = SteadyTime::now();
        LatencyProbe probe(kProbeInterval, [] {});
        BusyStretches busy;
        probe.Start();
        busy.Start();
        RunEventsFor(kIdleTime);
        busy.Stop();
        probe.Stop();
        idleCpuPercent_ =
            100.0 * (ProcessCpuSeconds() - cpuBefore) / (MsBetween(began, SteadyTime::now()) / 1e3);
        return UnexpectedPrompts();
    }

    // Started only now, so that its start-up does not share the cores with the window's.
    Error StartSimulator() {
        simulator_ = std::make_unique<SimulatorProcess>(
            KORVALIN_SIM_TOOL, Directory(),
            std::vector<std::string>{"--port", std::to_string(kCom) + ":orla-x", "--paced", "on",
                                     "--baud", std::to_string(options_.baud)});
        if (!simulator_->Started()) {
            return std::string("korvalin-sim could not be started: ") + KORVALIN_SIM_TOOL;
        }
        const auto ports = simulator_->WaitUntilServing(kSimulatorStartTimeout);
        if (!ports) {
            return "the simulator did not start serving";
        }
        setenv("BVCMDS_PORTS", ports->c_str(), 1);
        return std::nullopt;
    }

    // Each view's thread alone on the same electronics, before the window opens the port.
    Error MeasureThreadsAlone() {
        ThreadsAlone threads;
        if (!threads.Connect(kCom)) {
            return "the threads alone did not find the electronics";
        }
        const auto measure = [&](const char* name, DataFileKind kind,
                                 ViewFigures& figures) -> Error {
            if (!options_.Measures(name)) {
                return std::nullopt;
            }
            const ThreadAloneRun run = threads.Run(kind, options_.seconds);
            if (!run.stopped || run.samples == 0) {
                return std::string("the ") + name + " thread alone " +
                       (run.stopped ? "stored no sample" : "did not stop");
            }
            figures.aloneSamplesPerSecond = run.samples / run.seconds;
            figures.aloneCpuPercent = 100.0 * run.cpuSeconds / run.seconds;
            return std::nullopt;
        };
        if (const Error error = measure("status", DataFileKind::SetupStatus, status_)) {
            return error;
        }
        for (PlotViewRun& run : plotViews_) {
            if (const Error error = measure(run.name, run.kind, run.figures)) {
                return error;
            }
        }
        if (threads.Recoveries() != 0) {
            return "the threads alone asked for recovery";
        }
        return std::nullopt;
    }

    Error GoLive() {
        const auto began = SteadyTime::now();
        window_->Connection().FindElectronics();
        const bool ended = RunEventsUntil([&] { return !window_->Connection().SearchUnderway(); },
                                          kFirstSampleTimeout);
        searchMs_ = MsBetween(began, SteadyTime::now());
        if (!ended) {
            return "the search did not end";
        }
        if (const Error error = UnexpectedPrompts()) {
            return error;
        }
        ElectronicsLink* link = window_->Device().Link();
        if (window_->Device().Dispatch().DemoMode() || link == nullptr || !link->PortOpen()) {
            return "the electronics were not found";
        }
        if (link->PortNumber() != kCom || link->BaudRate() != options_.baud) {
            return "the electronics were found on COM" + std::to_string(link->PortNumber()) +
                   " at " + std::to_string(link->BaudRate()) + " baud, not on COM" +
                   std::to_string(kCom) + " at " + std::to_string(options_.baud);
        }
        if (window_->Device().Dispatch().CurrentView() != MainView::StatusAndSetup) {
            return "the window did not open on the status view";
        }
        RingProgress progress(SetupStatusData::kCapacity);
        const bool live = RunEventsUntil(
            [&] {
                progress.Observe(link->Store().SetupStatus().control.fill.WriteIndex());
                return progress.Samples() > 0;
            },
            kFirstSampleTimeout);
        if (!live) {
            return "no live status data arrived";
        }
        return UnexpectedPrompts();
    }

    // The view on screen for the measuring time: its data set's samples, the CPU and the
    // event-loop latency against `latencyLimitMs`.
    Error MeasureView(DataFileKind kind, double latencyLimitMs, ViewFigures& figures) {
        ElectronicsLink* link = window_->Device().Link();
        RingProgress progress(link->Store().Ring(kind).Capacity());
        const auto observe = [&] {
            if (window_->Device().Link() == link) {
                progress.Observe(link->Store().Ring(kind).control.fill.WriteIndex());
            }
        };
        return MeasureSamples(
            observe, [&] { return static_cast<double>(progress.Samples()); }, latencyLimitMs,
            figures);
    }

    // The measuring time with `observe` run at every probe tick; `samples` tells how many
    // arrived since the start.
    Error MeasureSamples(const std::function<void()>& observe,
                         const std::function<double()>& samples, double latencyLimitMs,
                         ViewFigures& figures) {
        ElectronicsLink* link = window_->Device().Link();
        observe();
        LatencyProbe probe(kProbeInterval, observe);
        BusyStretches busy;
        const double cpuBefore = ProcessCpuSeconds();
        const auto began = SteadyTime::now();
        probe.Start();
        busy.Start();
        RunEventsFor(std::chrono::milliseconds(static_cast<long>(options_.seconds * 1000.0)));
        busy.Stop();
        probe.Stop();
        observe();
        const double elapsedSeconds = MsBetween(began, SteadyTime::now()) / 1000.0;

        figures.measured = true;
        figures.seconds = elapsedSeconds;
        figures.busy = busy.Summary(kBusyGoalMs);
        figures.cpuPercent = 100.0 * (ProcessCpuSeconds() - cpuBefore) / elapsedSeconds;
        figures.latency = probe.Summary(latencyLimitMs);
        figures.samplesPerSecond = samples() / elapsedSeconds;

        if (window_->Device().Link() != link || window_->Device().Dispatch().DemoMode()) {
            return "the connection was lost while measuring";
        }
        if (samples() == 0.0) {
            return "no sample arrived while measuring";
        }
        return UnexpectedPrompts();
    }

    Error Measure() {
        if (!options_.Measures("status")) {
            return std::nullopt;
        }
        const Error error = MeasureView(DataFileKind::SetupStatus, kLatencyLimitMs, status_);
        peakMb_ = static_cast<double>(PeakResidentBytes()) / kBytesPerMb;
        currentMb_ = static_cast<double>(CurrentResidentBytes().value_or(0)) / kBytesPerMb;
        return error;
    }

    // Each plot view live in turn, switched to with its button as a user does.
    Error MeasurePlotViews() {
        for (PlotViewRun& run : plotViews_) {
            if (!options_.Measures(run.name)) {
                continue;
            }
            const QString button = QString::fromLatin1(run.button);
            window_->findChild<QToolButton*>(button)->click();
            ElectronicsLink* link = window_->Device().Link();
            const bool switched = RunEventsUntil(
                [&] {
                    return window_->Device().Dispatch().CurrentView() == run.view &&
                           link->Store().Ring(run.kind).control.running &&
                           link->Store().Ring(run.kind).control.fill.WriteIndex() > 0;
                },
                kViewSwitchTimeout);
            if (!switched) {
                return std::string("the window did not go live in the view of ") + run.button;
            }
            if (const Error error = MeasureView(run.kind, kPlotLatencyGoalMs, run.figures)) {
                return error;
            }
        }
        return std::nullopt;
    }

    // The engineering window opened from the View menu over the last plot view: its complete
    // refreshes a second; then closed, which returns to that view.
    Error MeasureEngineering() {
        if (!options_.Measures("engineering")) {
            return std::nullopt;
        }
        auto* display =
            window_->findChild<TEngineeringDisplay*>(QStringLiteral("EngineeringDisplay"));
        window_->findChild<QAction*>(QStringLiteral("Engineering1"))->trigger();
        if (!RunEventsUntil([&] { return display->RefreshCount() > 0; }, kViewSwitchTimeout)) {
            return "the engineering window showed no refresh";
        }
        const std::uint64_t first = display->RefreshCount();
        if (const Error error = MeasureSamples(
                [] {}, [&] { return static_cast<double>(display->RefreshCount() - first); },
                kPlotLatencyGoalMs, engineering_)) {
            return error;
        }
        const MainView returnTo = window_->Device().Dispatch().PreviousView();
        display->close();
        if (!RunEventsUntil(
                [&] {
                    return window_->Device().Dispatch().CurrentView() == returnTo &&
                           !window_->Device().Dispatch().Pending();
                },
                kViewSwitchTimeout)) {
            return "closing the engineering window did not return to the previous view";
        }
        return UnexpectedPrompts();
    }

    // The way the program closes: the confirmation, then GenTimer's shutdown.
    Error Shutdown() {
        bool terminated = false;
        QObject::connect(window_.get(), &TMainForm::Terminated, [&] { terminated = true; });
        prompts_->confirmAnswers.push_back(true);
        const auto began = SteadyTime::now();
        window_->close();
        if (!RunEventsUntil([&] { return terminated; }, kShutdownTimeout)) {
            return "the window did not shut down";
        }
        shutdownMs_ = MsBetween(began, SteadyTime::now());
        if (const Error error = UnexpectedPrompts()) {
            return error;
        }
        prompts_ = nullptr;
        window_.reset();
        return std::nullopt;
    }

    Error UnexpectedPrompts() const {
        if (prompts_->unexpected.isEmpty()) {
            return std::nullopt;
        }
        return "unexpected prompt: " +
               prompts_->unexpected.join(QStringLiteral(", ")).toStdString();
    }

    void PrintFigures() const {
        const LatencySummary& latency = status_.latency;
        std::printf(
            "korvalin window, Orla-x on COM%d paced at %d baud, status view live for %.1f s\n",
            kCom, options_.baud, status_.seconds);
        char onScreenNote[160];
        std::snprintf(onScreenNote, sizeof onScreenNote,
                      "(application %.0f ms, window made %.0f ms, shown %.0f ms",
                      MsBetween(started_, applicationReady_),
                      MsBetween(applicationReady_, constructed_),
                      MsBetween(constructed_, onScreen_));
        std::string onScreen = onScreenNote;
        if (sinceExecMs_) {
            // Loading the libraries before main is part of a user's wait too.
            onScreen += "; from exec " + std::to_string(std::lround(*sinceExecMs_)) + " ms";
        }
        onScreen += ")";
        const double statusLimit = CharactersPerSecond(options_.baud) / kCharactersPerStatusSample;
        std::vector<Row> rows{
            {"window on screen", MsBetween(started_, onScreen_), "ms", kOnScreenLimitMs, onScreen},
            {"event-loop latency max", latency.maxMs, "ms", kLatencyLimitMs, TickNote(latency)},
            {"event-loop latency p99", latency.p99Ms, "ms", kLatencyLimitMs, ""},
            {"event-loop latency mean", latency.meanMs, "ms", kLatencyLimitMs, ""},
            {"CPU", status_.cpuPercent, "%", kCpuLimitPercent,
             "(of one core, user+sys, all threads)"},
            {"memory peak RSS", peakMb_, "MB", kMemoryLimitMb, ""},
            {"memory RSS at end", currentMb_, "MB", kMemoryLimitMb, ""},
            {"status samples", status_.samplesPerSecond, "/s", statusLimit,
             "(line limit: 120 characters and 6 sync gaps a sample, 11 bits each)"},
            {"CPU of the idle window", idleCpuPercent_, "%", 0.0,
             "(nothing live, the probes running: part of every CPU figure)"},
            {"search", searchMs_, "ms", 0.0, "(not counted)"},
            {"shutdown", shutdownMs_, "ms", 0.0, "(1400 ms by design)"},
        };
        const std::vector<Row> added = AddedRows("status samples", status_, statusLimit);
        rows.insert(rows.begin() + 8, added.begin(), added.end());
        PrintTable(rows);
        PrintLatestTick(latency);
        for (const PlotViewRun& run : plotViews_) {
            PrintPlotView(run);
        }
        PrintPlotView(EngineeringRun());
        PrintSummary();
    }

    double LineLimit(const PlotViewRun& run) const {
        return CharactersPerSecond(options_.baud) / run.charactersPerSample;
    }

    PlotViewRun EngineeringRun() const {
        return {"engineering",
                "Engineering",
                MainView::Engineering,
                DataFileKind::SetupStatus,
                "refreshes",
                kCharactersPerEngineeringRefresh,
                "(line limit: 20 reads, each after a sync exchange)",
                engineering_};
    }

    // The figures added after the first version of this table, one block per view: the thread
    // alone against the practical limit, the window against the thread alone, and the event
    // loop's longest stretches of work.
    static std::vector<Row> AddedRows(const std::string& samples, const ViewFigures& figures,
                                      double limit) {
        std::vector<Row> rows;
        if (figures.aloneSamplesPerSecond > 0.0) {
            char aloneNote[96];
            std::snprintf(aloneNote, sizeof aloneNote,
                          "(its thread with silent displays, same run; CPU %.1f %%)",
                          figures.aloneCpuPercent);
            rows.push_back({"thread alone", figures.aloneSamplesPerSecond, "/s", limit, aloneNote});
            rows.push_back({"window / thread alone", figures.samplesPerSecond, "/s",
                            figures.aloneSamplesPerSecond,
                            "(" + samples + " beside the thread alone; goal 0.98)"});
        }
        char busyNote[96];
        std::snprintf(busyNote, sizeof busyNote,
                      "(main-thread CPU of each of %zu passes of the loop, %zu over)",
                      figures.busy.stretches, figures.busy.overLimit);
        rows.push_back({"event-loop busy max", figures.busy.maxCpuMs, "ms", kBusyGoalMs, busyNote});
        rows.push_back({"event-loop busy p99", figures.busy.p99CpuMs, "ms", kBusyGoalMs, ""});
        return rows;
    }

    // Samples stored (and drawn: the signal plot lags by at most four points) against the line
    // limit, whose goal is 97 % of it; CPU against 3 % of a core; latency against 16 ms, its
    // 99th percentile against 8 ms.
    void PrintPlotView(const PlotViewRun& run) const {
        const ViewFigures& figures = run.figures;
        if (!figures.measured) {
            return;
        }
        std::printf("\n%s view live for %.1f s\n", run.button, figures.seconds);
        std::vector<Row> rows{
            {run.samples, figures.samplesPerSecond, "/s", LineLimit(run), run.lineNote},
            {"CPU", figures.cpuPercent, "%", kPlotCpuGoalPercent,
             "(of one core, user+sys, all threads)"},
            {"event-loop latency max", figures.latency.maxMs, "ms", kPlotLatencyGoalMs,
             TickNote(figures.latency)},
            {"event-loop latency p99", figures.latency.p99Ms, "ms", kPlotLatencyP99GoalMs, ""},
        };
        const std::vector<Row> added = AddedRows(run.samples, figures, LineLimit(run));
        rows.insert(rows.end(), added.begin(), added.end());
        PrintTable(rows);
        PrintLatestTick(figures.latency);
    }

    // One line per view: the rates, the two ratios against their goals, CPU and latency.
    void PrintSummary() const {
        std::printf(
            "\nsummary at %d baud (goals: window >= %.0f %% of thread alone and >= %.0f %% of "
            "limit, CPU < %.0f %%, latency p99 < %.0f ms and max < %.0f ms, busy < %.0f ms)\n",
            options_.baud, kAloneGoalPercent, kLimitGoalPercent, kPlotCpuGoalPercent,
            kPlotLatencyP99GoalMs, kPlotLatencyGoalMs, kBusyGoalMs);
        std::printf("(the idle window with the probes takes %.1f %% of the CPU figures)\n",
                    idleCpuPercent_);
        std::printf("%-12s %7s %7s %7s %8s %8s %6s %7s %7s %8s\n", "view", "limit", "alone",
                    "window", "w/alone", "w/limit", "CPU %", "p99 ms", "max ms", "busy ms");
        const auto line = [](const char* name, const ViewFigures& figures, double limit) {
            if (!figures.measured) {
                return;
            }
            std::printf("%-12s %7.1f ", name, limit);
            if (figures.aloneSamplesPerSecond > 0.0) {
                std::printf("%7.1f %7.1f %7.1f%% ", figures.aloneSamplesPerSecond,
                            figures.samplesPerSecond,
                            100.0 * figures.samplesPerSecond / figures.aloneSamplesPerSecond);
            } else {
                std::printf("%7s %7.1f %8s ", "-", figures.samplesPerSecond, "-");
            }
            std::printf("%7.1f%% %6.1f %7.1f %7.1f %8.1f\n",
                        100.0 * figures.samplesPerSecond / limit, figures.cpuPercent,
                        figures.latency.p99Ms, figures.latency.maxMs, figures.busy.maxCpuMs);
        };
        line("status", status_, CharactersPerSecond(options_.baud) / kCharactersPerStatusSample);
        for (const PlotViewRun& run : plotViews_) {
            line(run.name, run.figures, LineLimit(run));
        }
        const PlotViewRun engineering = EngineeringRun();
        line(engineering.name, engineering.figures, LineLimit(engineering));
    }

    static std::string TickNote(const LatencySummary& latency) {
        char note[96];
        std::snprintf(note, sizeof note, "(%zu ticks of a %lld ms timer, %zu over the limit)",
                      latency.ticks, static_cast<long long>(kProbeInterval.count()),
                      latency.ticksOverLimit);
        return note;
    }

    // Whether the main thread itself or the machine held up the latest tick: working or
    // waiting for a core shows here; a wake-up that came late leaves the thread asleep past its
    // timer, which an empty event loop on the same machine shows as well.
    static void PrintLatestTick(const LatencySummary& latency) {
        const double waitMs = static_cast<double>(kProbeInterval.count()) + latency.maxMs;
        std::printf("latest tick, %.1f s in: of its %.1f ms wait the main thread worked %.1f ms",
                    latency.worstAtSeconds, waitMs, latency.worstBusyMs);
        if (latency.worstQueuedMs) {
            std::printf(", waited %.1f ms for a core and slept %.1f ms", *latency.worstQueuedMs,
                        waitMs - latency.worstBusyMs - *latency.worstQueuedMs);
        }
        std::printf("\n");
    }

    Options options_;
    SteadyTime::time_point started_;
    SteadyTime::time_point applicationReady_;
    SteadyTime::time_point constructed_;
    SteadyTime::time_point onScreen_;
    QTemporaryDir directory_;
    std::unique_ptr<SimulatorProcess> simulator_;
    std::unique_ptr<TMainForm> window_;
    // Owned by the window.
    testing_support::ScriptedPrompts* prompts_ = nullptr;

    std::optional<double> sinceExecMs_;
    double searchMs_ = 0.0;
    ViewFigures status_;
    double peakMb_ = 0.0;
    double currentMb_ = 0.0;
    std::vector<PlotViewRun> plotViews_{
        {"signal",
         "EncoderSignalButton",
         MainView::EncoderSignal,
         DataFileKind::EncoderSignal,
         "signal points",
         kCharactersPerSignalPoint,
         "(line limit: 10-byte streamed points)",
         {}},
        {"strength",
         "SignalStrengthButton",
         MainView::SignalStrength,
         DataFileKind::SignalStrength,
         "strength samples",
         kCharactersPerStrengthSample,
         "(line limit: 3 syncs, 2 register and 1 position read)",
         {}},
        {"position",
         "PositionButton",
         MainView::EncoderPosition,
         DataFileKind::PositionVelocity,
         "position samples",
         kCharactersPerPositionSample,
         "(line limit: 1 sync and 1 position read)",
         {}},
    };
    ViewFigures engineering_;
    double shutdownMs_ = 0.0;
    double idleCpuPercent_ = 0.0;
};

}  // namespace

int main(int argc, char** argv) {
    const auto started = SteadyTime::now();
    const auto options = ParseOptions(argc, argv);
    if (!options) {
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // No port exists until the simulator serves.
    setenv("BVCMDS_PORTS", "", 1);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("korvalin"));
    QApplication::setQuitOnLastWindowClosed(false);
    UseDecimalPoint();
    const auto applicationReady = SteadyTime::now();
    return WindowBench(*options, started, applicationReady).Run();
}
