// How close a 16-bit register read through the library comes to the bare write(10) +
// read(8) of the same bytes on the same pseudo-terminal, and what a silent time-out costs.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include "bvcmds.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPort = 1;
constexpr unsigned kRequestBytes = 10;
constexpr unsigned kReplyBytes = 8;
// ReadStatus must turn this reply into kStatusValue for a library transaction to count as good, so
// the two constants have to change together.
constexpr uint8_t kStatusReply[kReplyBytes] = {0x90, 0x51, 0x02, 0x02, 0x34, 0x12, 0x2B, 0x01};
constexpr int kStatusValue = 0x1234;

// The electronics at their fastest: every 10-byte request is answered at once.
class InstantDevice {
  public:
    explicit InstantDevice(int master) : master_(master), thread_([this] { run(); }) {}
    // The flag has to be set before the join, because run() leaves its loop only after seeing it.
    // An idle thread notices within about 20 ms, the poll time-out.
    ~InstantDevice() {
        stop_ = true;
        thread_.join();
    }
    // Called from the main thread while run() is looping, hence the atomic. Requests are still
    // read when answering is off; only the reply is withheld.
    void setAnswering(bool answering) { answering_ = answering; }

  private:
    void run() {
        uint8_t request[kRequestBytes];
        unsigned have = 0;
        while (!stop_) {
            pollfd p{master_, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) {
                continue;
            }
            // A request may arrive in pieces, so bytes collect until ten are there: after 6 bytes
            // the next read asks for at most 4. That cap also keeps a following request out of
            // this buffer.
            const ssize_t n = read(master_, request + have, kRequestBytes - have);
            if (n <= 0) {
                continue;
            }
            have += static_cast<unsigned>(n);
            if (have == kRequestBytes) {
                // Reset even when no reply is sent, so the next request starts at the front of the
                // buffer after a silent one too.
                have = 0;
                if (answering_ && write(master_, kStatusReply, kReplyBytes) != kReplyBytes) {
                    return;
                }
            }
        }
    }

    int master_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> answering_{true};
    // Declared last because members are initialised in declaration order: the thread starts
    // running at once and needs master_, stop_ and answering_ ready.
    std::thread thread_;
};

// RUSAGE_THREAD counts the calling thread alone, which keeps the device thread's work out of the
// figures. User and system time are added, as most of the cost here is system calls.
double threadCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct Run {
    long transactions = 0;
    double seconds = 0;
    double cpuSeconds = 0;
    bool ok = true;
    double rate() const { return static_cast<double>(transactions) / seconds; }
    double cpuMicrosEach() const { return cpuSeconds * 1e6 / static_cast<double>(transactions); }
};

// The clock is checked before each transaction, so the last one may run past the end. The rate
// stays right because the elapsed time is measured afterwards, not taken from the argument. A
// failed transaction stops the run and is not counted.
Run runFor(double seconds, const std::function<bool()>& transaction) {
    Run run;
    const double cpuStart = threadCpuSeconds();
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
        if (!transaction()) {
            run.ok = false;
            break;
        }
        ++run.transactions;
    }
    run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    run.cpuSeconds = threadCpuSeconds() - cpuStart;
    return run;
}

// A terminal read may return fewer bytes than asked for, so this loops until count is reached. End
// of file or an error gives false.
bool readExactly(int fd, uint8_t* buffer, unsigned count) {
    unsigned have = 0;
    while (have < count) {
        const ssize_t n = read(fd, buffer + have, count - have);
        if (n <= 0) {
            return false;
        }
        have += static_cast<unsigned>(n);
    }
    return true;
}

// The path's own limit: blocking write and read of the same 18 bytes, nothing else.
Run bareRun(const std::string& path, double seconds) {
    const int fd = open(path.c_str(), O_RDWR | O_NOCTTY);
    termios t{};
    tcgetattr(fd, &t);
    // Without raw mode the line discipline would hold the reply back until a line end and echo it
    // to the master, where the device would take it for request bytes.
    cfmakeraw(&t);
    tcsetattr(fd, TCSANOW, &t);
    const uint8_t request[kRequestBytes] = {0x80, 0x51, 0x04, 0x04, 0x00,
                                            0x40, 0x02, 0x00, 0x1B, 0x01};
    uint8_t reply[kReplyBytes];
    Run run = runFor(seconds, [&] {
        return write(fd, request, kRequestBytes) == kRequestBytes &&
               readExactly(fd, reply, kReplyBytes);
    });
    close(fd);
    return run;
}

constexpr int kRounds = 5;

// A failed run wins over a good one and then stays, so the final ok flag covers every round. The
// starting Run has no transactions and gives way to the first result before its 0/0 rate is
// computed.
Run better(const Run& a, const Run& b) {
    if (!a.ok || !b.ok) {
        return a.ok ? b : a;
    }
    return a.transactions == 0 || b.rate() > a.rate() ? b : a;
}

// The value is the total for both measurements. With the default of 3.0 and five rounds, each
// single run gets 3.0 / (2 * 5) = 0.3 s.
double argSeconds(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0) {
            return std::atof(argv[i + 1]);
        }
    }
    return 3.0;
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argSeconds(argc, argv);
    int master = -1;
    int slave = -1;
    char name[128] = {};
    // The slave descriptor stays open until the measurements are over, which keeps the terminal
    // from hanging up on the master whenever the library or the bare run closes its own.
    if (openpty(&master, &slave, name, nullptr, nullptr) != 0) {
        std::perror("openpty");
        return 1;
    }
    const std::string path = name;
    // Set before the first OpenPort. The number in the entry has to match kPort.
    setenv("BVCMDS_PORTS", ("1=" + path).c_str(), 1);

    InstantDevice device(master);
    if (OpenPort(kPort) != 0 || ConfigPort(kPort, 100, 38400) != 0) {
        std::fprintf(stderr, "cannot open the pseudo-terminal through the library\n");
        return 1;
    }
    // Shared machines are noisy: alternate the two in short rounds and keep each one's best.
    Run bare;
    Run library;
    for (int round = 0; round < kRounds; ++round) {
        // The library holds the port exclusively; the bare run opens it in between.
        ClosePort(kPort);
        bare = better(bare, bareRun(path, seconds / (2 * kRounds)));
        // The last round leaves the port open and configured, and the silent reads below depend on
        // that.
        if (OpenPort(kPort) != 0 || ConfigPort(kPort, 100, 38400) != 0) {
            std::fprintf(stderr, "cannot reopen the pseudo-terminal through the library\n");
            return 1;
        }
        library = better(library, runFor(seconds / (2 * kRounds),
                                         [] { return ReadStatus(kPort) == kStatusValue; }));
    }

    constexpr int kSilentReads = 5;
    // No request is under way here, since this thread issues them all and the last ReadStatus has
    // returned.
    device.setAnswering(false);
    const double cpuBefore = threadCpuSeconds();
    const auto start = Clock::now();
    bool silentOk = true;
    for (int i = 0; i < kSilentReads; ++i) {
        // After the first unexpected result the && skips the remaining reads, so the averages
        // below describe five time-outs only when silentOk holds.
        silentOk = silentOk && ReadStatus(kPort) == ResultNoValidReply;
    }
    const double silentWall = std::chrono::duration<double>(Clock::now() - start).count();
    const double silentCpuMs = (threadCpuSeconds() - cpuBefore) * 1e3 / kSilentReads;
    ClosePort(kPort);
    close(slave);

    std::printf("bare write(10)+read(8) on the pty : %9.0f transactions/s, %6.1f us CPU each\n",
                bare.rate(), bare.cpuMicrosEach());
    std::printf("ReadStatus through libbvcmds      : %9.0f transactions/s, %6.1f us CPU each\n",
                library.rate(), library.cpuMicrosEach());
    std::printf("library / bare                    : %9.1f %%\n",
                100.0 * library.rate() / bare.rate());
    std::printf("silent 100 ms time-out            : %9.3f ms CPU each (%.0f ms wall each)\n",
                silentCpuMs, silentWall * 1e3 / kSilentReads);

    // Checked after printing, so the figures appear even for a failed run; the exit status tells a
    // script whether to use them.
    if (!bare.ok || !library.ok || !silentOk) {
        std::fprintf(stderr, "a transaction went wrong: bare %d, library %d, silent %d\n", bare.ok,
                     library.ok, silentOk);
        return 1;
    }
    return 0;
}
