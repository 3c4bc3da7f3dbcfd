// The program's window against paced simulated electronics (an Orla-x on COM1 at 38400 baud, or
// 9600 with --baud 9600,
// served by korvalin-sim in a process of its own) with the status view live, then each plot view
// live in turn, then the engineering window. Prints how long the window takes to reach the screen,
// the main thread's event-loop latency, the CPU and memory of the process (its worker threads
// included) and the samples a second each view stores and draws (refreshes a second for the
// engineering window) beside the line's limit, each with its limit and the ratio. Fails only when
// the set-up fails: the window never shows, the electronics are not found, no live data arrives, a
// view does not switch, a prompt nobody expected appears or the window does not shut down. The
// figures themselves never fail it.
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

// Goals of the plot views and the engineering window.
constexpr double kPlotCpuGoalPercent = 5.0;
constexpr double kPlotLatencyGoalMs = 16.0;

constexpr double kOnScreenLimitMs = 1000.0;
constexpr double kLatencyLimitMs = 50.0;
constexpr double kCpuLimitPercent = 10.0;
constexpr double kMemoryLimitMb = 150.0;
constexpr double kBytesPerMb = 1e6;

constexpr auto kProbeInterval = std::chrono::milliseconds(10);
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

struct Options {
    double seconds = 10.0;
    int baud = kBauds[0];
};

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
        } else {
            std::fprintf(stderr,
                         "usage: %s [--seconds S] [--baud 38400|9600]   (each view, default 10 s, "
                         "at most %.0f)\n",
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
    double seconds = 0.0;
    LatencySummary latency;
    double cpuPercent = 0.0;
    double samplesPerSecond = 0.0;
};

struct PlotViewRun {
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
            &WindowBench::ShowWindow,       &WindowBench::StartSimulator,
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
        const double cpuBefore = ProcessCpuSeconds();
        const auto began = SteadyTime::now();
        probe.Start();
        RunEventsFor(std::chrono::milliseconds(static_cast<long>(options_.seconds * 1000.0)));
        probe.Stop();
        observe();
        const double elapsedSeconds = MsBetween(began, SteadyTime::now()) / 1000.0;

        figures.seconds = elapsedSeconds;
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
        const Error error = MeasureView(DataFileKind::SetupStatus, kLatencyLimitMs, status_);
        peakMb_ = static_cast<double>(PeakResidentBytes()) / kBytesPerMb;
        currentMb_ = static_cast<double>(CurrentResidentBytes().value_or(0)) / kBytesPerMb;
        return error;
    }

    // Each plot view live in turn, switched to with its button as a user does.
    Error MeasurePlotViews() {
        for (PlotViewRun& run : plotViews_) {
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
        PrintTable({
            {"window on screen", MsBetween(started_, onScreen_), "ms", kOnScreenLimitMs, onScreen},
            {"event-loop latency max", latency.maxMs, "ms", kLatencyLimitMs, TickNote(latency)},
            {"event-loop latency p99", latency.p99Ms, "ms", kLatencyLimitMs, ""},
            {"event-loop latency mean", latency.meanMs, "ms", kLatencyLimitMs, ""},
            {"CPU", status_.cpuPercent, "%", kCpuLimitPercent,
             "(of one core, user+sys, all threads)"},
            {"memory peak RSS", peakMb_, "MB", kMemoryLimitMb, ""},
            {"memory RSS at end", currentMb_, "MB", kMemoryLimitMb, ""},
            {"status samples", status_.samplesPerSecond, "/s",
             CharactersPerSecond(options_.baud) / kCharactersPerStatusSample,
             "(line limit: 120 characters and 6 sync gaps a sample, 11 bits each)"},
            {"search", searchMs_, "ms", 0.0, "(not counted)"},
            {"shutdown", shutdownMs_, "ms", 0.0, "(1400 ms by design)"},
        });
        PrintLatestTick(latency);
        const double charactersPerSecond = CharactersPerSecond(options_.baud);
        for (const PlotViewRun& run : plotViews_) {
            PrintPlotView(run, charactersPerSecond);
        }
        PrintPlotView({"Engineering", MainView::Engineering, DataFileKind::SetupStatus, "refreshes",
                       kCharactersPerEngineeringRefresh,
                       "(line limit: 20 reads, each after a sync exchange)", engineering_},
                      charactersPerSecond);
    }

    // Samples stored (and drawn: the signal plot lags by at most four points) against the line
    // limit, whose goal is 97 % of it; CPU against 5 % of a core; latency against 16 ms.
    static void PrintPlotView(const PlotViewRun& run, double charactersPerSecond) {
        const ViewFigures& figures = run.figures;
        std::printf("\n%s view live for %.1f s\n", run.button, figures.seconds);
        PrintTable({
            {run.samples, figures.samplesPerSecond, "/s",
             charactersPerSecond / run.charactersPerSample, run.lineNote},
            {"CPU", figures.cpuPercent, "%", kPlotCpuGoalPercent,
             "(of one core, user+sys, all threads)"},
            {"event-loop latency max", figures.latency.maxMs, "ms", kPlotLatencyGoalMs,
             TickNote(figures.latency)},
            {"event-loop latency p99", figures.latency.p99Ms, "ms", kPlotLatencyGoalMs, ""},
        });
        PrintLatestTick(figures.latency);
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
        {"EncoderSignalButton",
         MainView::EncoderSignal,
         DataFileKind::EncoderSignal,
         "signal points",
         kCharactersPerSignalPoint,
         "(line limit: 10-byte streamed points)",
         {}},
        {"SignalStrengthButton",
         MainView::SignalStrength,
         DataFileKind::SignalStrength,
         "strength samples",
         kCharactersPerStrengthSample,
         "(line limit: 3 syncs, 2 register and 1 position read)",
         {}},
        {"PositionButton",
         MainView::EncoderPosition,
         DataFileKind::PositionVelocity,
         "position samples",
         kCharactersPerPositionSample,
         "(line limit: 1 sync and 1 position read)",
         {}},
    };
    ViewFigures engineering_;
    double shutdownMs_ = 0.0;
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
