// Runs each acquisition thread live against korvalin-sim pacing both directions at 38400 baud,
// and prints its sample rate beside the most the line allows for the bytes its samples move,
// and the CPU this process spends meanwhile. The simulator runs as a process of its own so that
// its CPU does not count. Fails only when the electronics cannot be found or a thread stores
// nothing; the figures themselves never fail it.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "core/acquisition/acquisition_threads.h"
#include "core/acquisition/data_sets.h"
#include "core/electronics/electronics_link.h"
#include "core/instrument/instrument.h"
#include "core/threads/queued_main_thread_hop.h"
#include "core/views/encoder_signal/lissajous_thread.h"
#include "core/views/position/position_thread.h"
#include "core/views/signal_strength/signal_strength_thread.h"
#include "core/views/silent_displays.h"
#include "core/views/status/main_thread.h"

namespace {

using namespace korvalin;
using SteadyTime = std::chrono::steady_clock;

constexpr int kCom = 1;
constexpr int kBaud = 38400;
constexpr double kCharactersPerSecond = kBaud / 11.0;  // 8E1: start, 8 data, parity, stop
// The characters of quiet the electronics need after a sync to tell a lone sync from a frame.
constexpr double kSyncGap = 1.5;
// Every request these threads send is a register read or a stream start: ten bytes.
constexpr std::uint64_t kRequestBytes = 10;
// The smallest ring fills in about 57 s at its line limit; a run must not wrap it.
constexpr double kMaxSeconds = 50.0;

// --- The simulator, as a child process with control lines on its standard input -----------

class SimulatorProcess {
  public:
    explicit SimulatorProcess(const std::filesystem::path& directory) {
        int toChild[2];
        int fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) {
            std::perror("pipe");
            std::exit(1);
        }
        pid_ = fork();
        if (pid_ == 0) {
            dup2(toChild[0], STDIN_FILENO);
            dup2(fromChild[1], STDOUT_FILENO);
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDERR_FILENO);
            close(toChild[1]);
            close(fromChild[0]);
            execl(KORVALIN_SIM_TOOL, KORVALIN_SIM_TOOL, "--dir", directory.c_str(), "--port",
                  "1:orla-c", "--paced", "on", "--baud", "38400", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(toChild[0]);
        close(fromChild[1]);
        control_ = toChild[1];
        replies_ = fromChild[0];
        // The first line is the port map, "1=PATH".
        ports_ = ReadLine();
        if (ports_.find('=') == std::string::npos) {
            std::fprintf(stderr, "the simulator did not start\n");
            std::exit(1);
        }
    }
    ~SimulatorProcess() {
        close(control_);
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        close(replies_);
    }
    SimulatorProcess(const SimulatorProcess&) = delete;
    SimulatorProcess& operator=(const SimulatorProcess&) = delete;

    const std::string& Ports() const { return ports_; }

    // What the port has seen and sent so far.
    struct Traffic {
        std::uint64_t syncs = 0;
        std::uint64_t frames = 0;
        std::uint64_t bytesSent = 0;
    };
    Traffic Counters() {
        const std::string request = std::to_string(kCom) + " counters\n";
        if (write(control_, request.data(), request.size()) !=
            static_cast<ssize_t>(request.size())) {
            std::perror("control line");
            std::exit(1);
        }
        const std::string line = ReadLine();
        Traffic traffic;
        traffic.syncs = NumberAfter(line, "syncs ");
        traffic.bytesSent = NumberAfter(line, "bytes sent ");
        // " 51=1234 ..." after "frames:"
        const auto frames = line.find("frames:");
        for (auto at = line.find('=', frames);
             frames != std::string::npos && at != std::string::npos; at = line.find('=', at + 1)) {
            traffic.frames += std::strtoull(line.c_str() + at + 1, nullptr, 10);
        }
        return traffic;
    }

  private:
    std::string ReadLine() {
        std::string line;
        char c = 0;
        while (read(replies_, &c, 1) == 1 && c != '\n') {
            line += c;
        }
        return line;
    }
    static std::uint64_t NumberAfter(const std::string& line, const char* key) {
        const auto at = line.find(key);
        return at == std::string::npos
                   ? 0
                   : std::strtoull(line.c_str() + at + std::strlen(key), nullptr, 10);
    }

    pid_t pid_ = -1;
    int control_ = -1;
    int replies_ = -1;
    std::string ports_;
};

// --- Displays that draw nothing ------------------------------------------------------------

struct NoDisplays final : StatusDisplay, RecoveryPrompt {
    void ShowElapsedTime(float) override {}
    void UpdateStatusDisplay(std::int32_t, float, std::int16_t, float, bool, bool) override {}
    void RecoverCommunication() override { ++recoveries; }

    SilentSignalPlot signalPlot;
    SilentStrengthPlot strengthPlot;
    SilentPositionPlot positionPlot;
    int recoveries = 0;
};

// --- Measuring ---------------------------------------------------------------------------

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct ViewUnderTest {
    DataFileKind view;
    const char* thread;
    // Polled threads wait for each answer, so both directions take turns on the line; the
    // stream runs in one direction only.
    bool streamed;
};

constexpr ViewUnderTest kViews[] = {
    {DataFileKind::SetupStatus, "MainThread", false},
    {DataFileKind::EncoderSignal, "LissajousThread", true},
    {DataFileKind::SignalStrength, "SignalStrengthThread", false},
    {DataFileKind::PositionVelocity, "PositionThread", false},
};

std::int32_t SamplesHeld(Instrument& instrument, DataFileKind view) {
    const RingView ring = instrument.Store().Ring(view);
    return StoredCount(ring.control.fill.Load(), ring.Capacity());
}

// One live run of a view's thread; false when it stored nothing or would not stop.
bool Measure(const ViewUnderTest& test, double seconds, Instrument& instrument,
             QueuedMainThreadHop& hop, SimulatorProcess& simulator) {
    const auto before = simulator.Counters();
    const double cpuBefore = CpuSeconds();
    const auto began = SteadyTime::now();
    const auto deadline = began + std::chrono::duration_cast<SteadyTime::duration>(
                                      std::chrono::duration<double>(seconds));

    instrument.Acquisition().ControlAcquisition(test.view, AcquisitionAction::Acquire);
    hop.PumpUntil([&] { return SteadyTime::now() >= deadline || !instrument.Store().IsBusy(); },
                  std::chrono::milliseconds(static_cast<int>(seconds * 1000) + 1000));
    const double cpu = CpuSeconds() - cpuBefore;
    const double elapsed = std::chrono::duration<double>(SteadyTime::now() - began).count();
    instrument.Acquisition().ControlAcquisition(test.view, AcquisitionAction::Stop);
    const bool stopped =
        hop.PumpUntil([&] { return !instrument.Store().IsBusy(); }, std::chrono::seconds(10)) &&
        WorkerThread::WaitUntilAllEnded(std::chrono::seconds(10));
    const auto after = simulator.Counters();

    const std::int32_t samples = SamplesHeld(instrument, test.view);
    if (!stopped || samples == 0) {
        std::printf("%-21s %s\n", test.thread, stopped ? "stored no sample" : "did not stop");
        return false;
    }
    const std::uint64_t received = after.bytesSent - before.bytesSent;
    const std::uint64_t sent =
        (after.syncs - before.syncs) + kRequestBytes * (after.frames - before.frames);
    const double lineCharacters = static_cast<double>(test.streamed ? received : received + sent);
    const double perSample = lineCharacters / samples;
    // Each sync costs the electronics' sync gap on top of its two characters: the practical
    // limit counts it.
    const double syncsPerSample = static_cast<double>(after.syncs - before.syncs) / samples;
    const double limit = kCharactersPerSecond / (perSample + kSyncGap * syncsPerSample);
    const double rate = samples / elapsed;
    std::printf(
        "%-21s %7d samples %6.1f chars %4.1f syncs each  %7.1f /s  limit %7.1f /s  %5.1f %%  "
        "CPU %5.2f %% of a core\n",
        test.thread, samples, perSample, syncsPerSample, rate, limit, 100.0 * rate / limit,
        100.0 * cpu / elapsed);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 1.0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
            seconds = std::atof(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: %s [--seconds S]   (S up to %.0f)\n", argv[0],
                         kMaxSeconds);
            return 2;
        }
    }
    if (!(seconds > 0.0 && seconds <= kMaxSeconds)) {
        std::fprintf(stderr, "--seconds must be above 0 and at most %.0f\n", kMaxSeconds);
        return 2;
    }

    const auto directory = std::filesystem::temp_directory_path() /
                           ("korvalin-acquisition-bench-" + std::to_string(getpid()));
    int failures = 0;
    {
        SimulatorProcess simulator(directory);
        setenv("BVCMDS_PORTS", simulator.Ports().c_str(), 1);

        NoDisplays displays;
        QueuedMainThreadHop hop;
        Clock& clock = DefaultClock();
        Instrument instrument;
        AcquisitionThreadTable& threads = instrument.Threads();
        threads.Set(
            DataFileKind::SetupStatus,
            [&](AcquisitionMode mode, const LineAccess& line) -> std::unique_ptr<WorkerThread> {
                return std::make_unique<MainThread>(line, mode, hop, displays, displays, clock);
            });
        threads.Set(DataFileKind::EncoderSignal,
                    LissajousThread::Creator(hop, displays.signalPlot, displays, clock));
        threads.Set(DataFileKind::SignalStrength,
                    SignalStrengthThread::Creator(hop, displays.strengthPlot, displays, clock));
        threads.Set(DataFileKind::PositionVelocity,
                    PositionThread::Creator(hop, displays.positionPlot, displays, clock));

        std::string found;
        if (!instrument.IdentifyOn(kCom, found)) {
            std::fprintf(stderr, "the simulated electronics were not found\n");
            return 1;
        }
        instrument.ShowElapsedOn(&displays);

        std::printf(
            "live acquisition against paced electronics at %d baud, %.1f s per thread "
            "(goal: 95 %% of the limit or better, under 5 %% of a core)\n",
            kBaud, seconds);
        for (const ViewUnderTest& test : kViews) {
            failures += Measure(test, seconds, instrument, hop, simulator) ? 0 : 1;
        }
        if (displays.recoveries != 0) {
            std::printf("recovery prompts: %d\n", displays.recoveries);
        }
        hop.Shutdown();
        WorkerThread::WaitUntilAllEnded(std::chrono::seconds(10));
        instrument.Disconnect();
    }
    std::filesystem::remove_all(directory);
    return failures == 0 ? 0 : 1;
}
