// korvalin-sim: serves simulated electronics on pseudo-terminals until SIGINT or SIGTERM.
#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "command_line.h"
#include "control_lines.h"
#include "korvalin_sim/models.h"
#include "korvalin_sim/simulator.h"

namespace {

using namespace korvalin::sim;

// Without a default branch the compiler can warn about an enumerator that has no case; the
// question mark covers a value outside the enumeration.
const char* kindName(DeviceKind kind) {
    switch (kind) {
        case DeviceKind::Standard:
            return "electronics";
        case DeviceKind::Nira:
            return "Nira device";
        case DeviceKind::Kesa:
            return "Kesa device";
        case DeviceKind::Silent:
            return "nothing attached";
        case DeviceKind::OtherEquipment:
            return "other equipment";
    }
    return "?";
}

// Goes to standard error because standard output carries the ports value and the replies to
// control lines, which another program may read.
void describe(const Port& port) {
    const PortConfig c = port.config();
    std::fprintf(stderr, "korvalin-sim: COM%d %s: %s", c.com, port.path().c_str(),
                 kindName(c.kind));
    // Version word and firmware are printed for standard electronics only. A version word that
    // belongs to no known type shows as "model none".
    if (c.kind == DeviceKind::Standard) {
        const auto type = electronicsTypeOf(c.identity.versionWord);
        std::fprintf(stderr, ", version 0x%04X (model %s), firmware 0x%04X", c.identity.versionWord,
                     type ? std::to_string(*type).c_str() : "none", c.identity.firmwareVersion);
    }
    std::fprintf(stderr, ", %d baud%s\n", c.baud, c.pacing.paced ? ", paced" : "");
}

// The value is written beside the target and then renamed over it. In the same directory the
// rename replaces the file in one step, so a reader sees the former content or the new one, never
// half a line.
void writePortsFile(const std::filesystem::path& file, const std::string& value) {
    const auto temporary = file.string() + ".new";
    {
        // The inner block closes the stream, so the text has left its buffer before the rename.
        std::ofstream out(temporary);
        out << value << "\n";
    }
    std::filesystem::rename(temporary, file);
}

// A signalfd delivers only signals that are blocked, and new threads inherit the mask, so this has
// to run before the simulator starts. Returns a negative value on failure, with errno set for the
// caller's message.
int signalDescriptor() {
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Blocked before any port thread exists, so only the signalfd ever sees them.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // With SIGPIPE ignored, a write to a closed pipe fails instead of ending the process, so the
    // normal stop can still run.
    signal(SIGPIPE, SIG_IGN);
    return signalfd(-1, &stopSignals, SFD_CLOEXEC);
}

// Serves until a stop signal arrives; control lines come from standard input while it is open.
void serve(Simulator& simulator, int signals) {
    bool inputOpen = true;
    // Holds the start of a line whose end has not been read yet.
    std::string pending;
    for (;;) {
        pollfd fds[2] = {{signals, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
        // An interrupted wait is simply repeated. Once the input has ended only the first entry is
        // polled, otherwise the closed input would wake the loop without pause.
        if (poll(fds, inputOpen ? 2 : 1, -1) < 0) {
            continue;
        }
        // Tested before the input, so a stop signal wins over control lines that are still
        // waiting.
        if (fds[0].revents & POLLIN) {
            return;
        }
        // A closed pipe may report only a hangup, so that is read too; the read then returns 0 and
        // marks the end.
        if (inputOpen && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) {
            char buffer[512];
            const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
            // The end of input stops the control lines but not the serving, so the tool can run
            // with its input taken from /dev/null.
            if (n <= 0) {
                inputOpen = false;
                continue;
            }
            pending.append(buffer, static_cast<std::size_t>(n));
            // One read may bring several lines or part of one: "1 hangup\n2 cou" runs the first
            // line and leaves "2 cou" for the next read.
            for (auto end = pending.find('\n'); end != std::string::npos;
                 end = pending.find('\n')) {
                const std::string reply =
                    korvalin::sim::tool::runControlLine(simulator, pending.substr(0, end));
                pending.erase(0, end + 1);
                if (!reply.empty()) {
                    // Flushed each time, so a program on the other end of a pipe gets its answer
                    // at once.
                    std::cout << reply << std::endl;
                }
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    using namespace korvalin::sim::tool;
    const auto parsed = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.error) {
        std::cerr << "korvalin-sim: " << *parsed.error << "\nTry korvalin-sim --help\n";
        return 2;
    }
    if (parsed.options.help) {
        std::cout << usageText();
        return 0;
    }
    if (parsed.options.version) {
        std::cout << versionText();
        return 0;
    }
    // Comes before the simulator is created, so that its threads start with the stop signals
    // blocked.
    const int signals = signalDescriptor();
    if (signals < 0) {
        std::perror("korvalin-sim: signalfd");
        return 1;
    }

    Simulator simulator(parsed.options.directory);
    try {
        for (const auto& settings : parsed.options.ports) {
            // Faults are set before the start, so they are in place when serving begins.
            simulator.addPort(settings.config).setFaults(settings.faults);
        }
        simulator.start();
        // Written only after the start has succeeded, so a newly written file means that the ports
        // are up.
        if (parsed.options.portsFile) {
            writePortsFile(*parsed.options.portsFile, simulator.portsValue());
        }
    } catch (const std::exception& e) {
        std::cerr << "korvalin-sim: " << e.what() << "\n";
        return 1;
    }
    std::cout << simulator.portsValue() << std::endl;
    for (const Port* port : simulator.ports()) {
        describe(*port);
    }

    serve(simulator, signals);
    simulator.stop();
    if (parsed.options.portsFile) {
        // The overload with an error code does not throw: a file that is already gone does not
        // spoil the exit status.
        std::error_code ignored;
        std::filesystem::remove(*parsed.options.portsFile, ignored);
    }
    std::fprintf(stderr, "korvalin-sim: stopped\n");
    return 0;
}
