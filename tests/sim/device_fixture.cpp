/*
 * Brings up a simulator in a temporary directory of its own, points BVCMDS_PORTS at its links and
 * opens the port through the library. A test calls start() before anything else, since the resync
 * helpers talk to the port it opened and port_ is null until then. Teardown closes the port, stops
 * the simulator and removes the directory.
 */
#include "device_fixture.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <string>

namespace korvalin::testing_support {

namespace {

// The process id keeps test processes running at once apart, the counter the calls within one:
// names end in -1, then -2.
std::filesystem::path freshDirectory() {
    static std::atomic<int> serial{0};
    return std::filesystem::temp_directory_path() /
           ("korvalin-sim-test-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
}

}  // namespace

sim::PortConfig testConfig(sim::DeviceKind kind) {
    sim::PortConfig config;
    config.com = kCom;
    config.kind = kind;
    config.model.motion = {sim::MotionKind::Still, 10.25};
    config.model.strength.rippleDepth = 0.0;
    config.timings.centring = sim::Milliseconds(150);
    config.timings.resetSilence = sim::Milliseconds(300);
    return config;
}

sim::Port& SimulatedDevice::start(const sim::PortConfig& config, int hostBaud) {
    simulator_ = std::make_unique<sim::Simulator>(freshDirectory());
    port_ = &simulator_->addPort(config);
    simulator_->start();
    ::setenv("BVCMDS_PORTS", simulator_->portsValue().c_str(), 1);
    EXPECT_EQ(OpenPort(config.com), 0);
    EXPECT_EQ(ConfigPort(config.com, kTimeoutMs, hostBaud), 0);
    return *port_;
}

bool SimulatedDevice::resync() {
    ClearRxBuffer(kCom);
    return SendSync(kCom) == ResultOk;
}

bool SimulatedDevice::resyncAfterStream() {
    ClearRxBuffer(kCom);
    return DoSynchronize(kCom) == 1;
}

// A test that never called start() has nothing to undo.
void SimulatedDevice::TearDown() {
    if (simulator_) {
        ClosePort(kCom);
        const auto directory = simulator_->linkDirectory();
        simulator_->stop();
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
    }
}

}  // namespace korvalin::testing_support
