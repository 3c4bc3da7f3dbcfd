// Runs each acquisition thread live against korvalin-sim pacing both directions at 38400 baud,
// and prints its sample rate beside the most the line allows for the bytes its samples move,
// and the CPU this process spends meanwhile. The simulator runs as a process of its own so that
// its CPU does not count. Fails only when the electronics cannot be found or a thread stores
// nothing; the figures themselves never fail it.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "threads_alone.h"

namespace {

using namespace korvalin;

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

// --- Measuring ---------------------------------------------------------------------------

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

// One live run of a view's thread; false when it stored nothing or would not stop.
bool Measure(const ViewUnderTest& test, double seconds, bench::ThreadsAlone& threads,
             SimulatorProcess& simulator) {
    const auto before = simulator.Counters();
    const bench::ThreadAloneRun run = threads.Run(test.view, seconds);
    const auto after = simulator.Counters();

    const std::int32_t samples = run.samples;
    if (!run.stopped || samples == 0) {
        std::printf("%-21s %s\n", test.thread, run.stopped ? "stored no sample" : "did not stop");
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
    const double rate = samples / run.seconds;
    std::printf(
        "%-21s %7d samples %6.1f chars %4.1f syncs each  %7.1f /s  limit %7.1f /s  %5.1f %%  "
        "CPU %5.2f %% of a core\n",
        test.thread, samples, perSample, syncsPerSample, rate, limit, 100.0 * rate / limit,
        100.0 * run.cpuSeconds / run.seconds);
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

        bench::ThreadsAlone threads;
        if (!threads.Connect(kCom)) {
            std::fprintf(stderr, "the simulated electronics were not found\n");
            return 1;
        }

        std::printf(
            "live acquisition against paced electronics at %d baud, %.1f s per thread "
            "(goal: 95 %% of the limit or better, under 5 %% of a core)\n",
            kBaud, seconds);
        for (const ViewUnderTest& test : kViews) {
            failures += Measure(test, seconds, threads, simulator) ? 0 : 1;
        }
        if (threads.Recoveries() != 0) {
            std::printf("recovery prompts: %d\n", threads.Recoveries());
        }
    }
    std::filesystem::remove_all(directory);
    return failures == 0 ? 0 : 1;
}
