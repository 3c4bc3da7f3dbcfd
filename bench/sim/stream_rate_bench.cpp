// Streams points from korvalin-sim at 38400 baud with pacing on and measures how close the
// delivered character rate comes to the line's limit, and what the simulator costs in CPU.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kBaud = 38400;
constexpr double kBitsPerCharacter = 11.0;
// 38400 / 11 = 3490.9 characters per second: a start bit, 8 data bits, a parity bit and a stop bit
// make 11 bits.
constexpr double kLimit = kBaud / kBitsPerCharacter;
constexpr unsigned char kBeginPoints[] = {0x80, 0x65, 0x04, 0x04, 0x00,
                                          0x00, 0x00, 0x00, 0xED, 0x00};
// Bytes arriving in this time are read but not counted, so the measurement begins with the stream
// already running.
constexpr auto kWarmUp = std::chrono::milliseconds(300);

struct Simulator {
    pid_t pid = -1;
    std::string path;
};

// Starts the simulator with its standard output on a pipe and waits for its first line, which
// doubles as the sign that it is ready. The text after the first '=' is the device path: a line
// ending in "=/dev/pts/4" yields "/dev/pts/4". The pid is kept for the later kill and wait4.
Simulator launch(const std::filesystem::path& directory) {
    int out[2];
    if (pipe(out) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDERR_FILENO);
        execl(KORVALIN_SIM_TOOL, KORVALIN_SIM_TOOL, "--dir", directory.c_str(), "--port",
              "1:orla-c", "--paced", "on", "--baud", "38400", static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit leaves the stdio buffers inherited from the parent
        // unflushed; the pipe then closes and the parent finds no '='.
        _exit(127);
    }
    // The parent must drop its copy of the write end, or the read below would never see end of
    // file if the child died.
    close(out[1]);
    std::string line;
    char c = 0;
    while (read(out[0], &c, 1) == 1 && c != '\n') {
        line += c;
    }
    close(out[0]);
    const auto equals = line.find('=');
    if (equals == std::string::npos) {
        std::fprintf(stderr, "simulator did not start\n");
        std::exit(1);
    }
    return {pid, line.substr(equals + 1)};
}

int openHost(const std::string& path) {
    // O_NOCTTY keeps the device from becoming this process's controlling terminal.
    const int fd = open(path.c_str(), O_RDWR | O_NOCTTY);
    if (fd < 0) {
        std::perror(path.c_str());
        std::exit(1);
    }
    termios tio{};
    tcgetattr(fd, &tio);
    // Raw mode delivers each byte as it comes; otherwise the terminal layer would hold input back
    // for a newline, translate some bytes and echo others.
    cfmakeraw(&tio);
    cfsetispeed(&tio, B38400);
    cfsetospeed(&tio, B38400);
    tcsetattr(fd, TCSANOW, &tio);
    return fd;
}

// Reads everything that arrives until the deadline; returns the byte count.
long drain(int fd, Clock::time_point until) {
    long total = 0;
    unsigned char buffer[4096];
    for (auto now = Clock::now(); now < until; now = Clock::now()) {
        pollfd p{fd, POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - now);
        // The cast drops fractions of a millisecond, so 0.4 ms left would become a zero time-out
        // and a busy loop. Adding 1 avoids that and may overrun the deadline slightly, which is
        // why the caller measures the elapsed time.
        if (poll(&p, 1, static_cast<int>(left.count()) + 1) > 0) {
            const ssize_t n = read(fd, buffer, sizeof buffer);
            total += n > 0 ? n : 0;
        }
    }
    return total;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 1.5;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
            seconds = std::atof(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: %s [--seconds S]\n", argv[0]);
            return 2;
        }
    }
    // Also catches text that is not a number, for which atof returns 0.
    if (seconds <= 0.0) {
        std::fprintf(stderr, "--seconds must be positive\n");
        return 2;
    }

    // The process id in the name keeps simultaneous runs apart.
    const auto directory =
        std::filesystem::temp_directory_path() / ("korvalin-sim-bench-" + std::to_string(getpid()));
    const Simulator sim = launch(directory);
    const int fd = openHost(sim.path);
    if (write(fd, kBeginPoints, sizeof kBeginPoints) != sizeof kBeginPoints) {
        std::perror("write");
        return 1;
    }
    drain(fd, Clock::now() + kWarmUp);

    const auto began = Clock::now();
    const long characters = drain(fd, began + std::chrono::duration_cast<Clock::duration>(
                                                  std::chrono::duration<double>(seconds)));
    const double elapsed = std::chrono::duration<double>(Clock::now() - began).count();
    // The same run of 13 stop bytes that EndLissMode sends. The result is not needed, as the
    // simulator is terminated next.
    const unsigned char stop[13] = {0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5,
                                    0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5};
    [[maybe_unused]] auto ignored = write(fd, stop, sizeof stop);
    close(fd);

    kill(sim.pid, SIGTERM);
    int status = 0;
    rusage usage{};
    // Reaps the simulator and returns the CPU time of that child alone. It has to follow the kill,
    // since it blocks until the child ends.
    wait4(sim.pid, &status, 0, &usage);
    std::filesystem::remove_all(directory);
    const auto secondsOf = [](const timeval& tv) {
        return static_cast<double>(tv.tv_sec) + static_cast<double>(tv.tv_usec) * 1e-6;
    };
    const double cpu = secondsOf(usage.ru_utime) + secondsOf(usage.ru_stime);
    // The CPU time also covers the warm-up, so the warm-up is added to the time it is divided by:
    // 1.5 s measured gives about 1.8 s.
    const double lifetime = elapsed + std::chrono::duration<double>(kWarmUp).count();

    // For example, 5184 characters in 1.5 s are 3456 per second, 99.0 % of the limit.
    const double rate = static_cast<double>(characters) / elapsed;
    std::printf("paced streaming at %d baud for %.1f s\n", kBaud, elapsed);
    std::printf(
        "delivered characters: %ld, %.1f chars/s = %.2f %% of the line limit %.1f "
        "(goal: within 2 %%)\n",
        characters, rate, 100.0 * rate / kLimit, kLimit);
    std::printf("simulator CPU: %.3f s over %.1f s = %.2f %% of a core (goal: under 5 %%)\n", cpu,
                lifetime, 100.0 * cpu / lifetime);
    return 0;
}
