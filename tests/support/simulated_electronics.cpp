/*
 * A test adds ports, then calls Start, which runs the simulator and hands its port map to the
 * library through the environment. The Settled functions then read a port's counters once traffic
 * has died down, and TearDown undoes the set-up.
 */
#include "simulated_electronics.h"

#include <stdlib.h>

#include <chrono>
#include <thread>

#include "bvcmds.h"
#include "core/electronics/port_scan.h"

namespace korvalin::testing_support {

sim::PortConfig NotElectronics(int com, sim::DeviceKind kind) {
    sim::PortConfig config = Electronics(com);
    config.kind = kind;
    return config;
}

// The links directory lies inside directory_, which is declared first and so exists before the
// simulator and is removed after it.
SimulatedElectronics::SimulatedElectronics() : simulator_(directory_.Path() / "links") {}

void SimulatedElectronics::TearDown() {
    // The library's port table outlives a test when the whole binary runs in one process.
    for (int port = kFirstScannedPort; port <= kLastScannedPort; ++port) {
        // Closes the whole scanned range, whichever ports the test used, while the simulator still
        // runs.
        ClosePort(port);
    }
    simulator_.stop();
    unsetenv("BVCMDS_PORTS");
}

sim::Port& SimulatedElectronics::Add(const sim::PortConfig& config) {
    return simulator_.addPort(config);
}

void SimulatedElectronics::Start() {
    simulator_.start();
    setenv("BVCMDS_PORTS", simulator_.portsValue().c_str(), 1);
}

std::uint64_t SimulatedElectronics::Settled(
    const sim::Port& port, const std::function<std::uint64_t(const sim::Counters&)>& count,
    std::uint64_t expected) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // A count that never gets there is returned as it stands, for the caller to compare. With 3
    // expected, the loop ends at 3, and a fourth arriving in the quiet spell makes the result 4.
    while (count(port.counters()) < expected && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // One too many has no event to wait for: it would arrive within this quiet spell.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    return count(port.counters());
}

std::uint64_t SimulatedElectronics::SettledBytesHeard(const sim::Port& port,
                                                      std::uint64_t expected) {
    return Settled(
        port, [](const sim::Counters& c) { return c.bytesHeard; }, expected);
}

std::uint64_t SimulatedElectronics::SettledFrames(const sim::Port& port, std::uint8_t command,
                                                  std::uint64_t expected) {
    return Settled(
        port, [command](const sim::Counters& c) { return c.frames(command); }, expected);
}

}  // namespace korvalin::testing_support
