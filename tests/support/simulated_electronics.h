#pragma once

// Simulated electronics that the core reaches through the serial command library, as the
// program does: BVCMDS_PORTS leads the COM numbers to the simulator's links in a fresh
// directory. Waits of the core run on a FakeClock; the library's own time-outs stay real.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "fake_clock.h"
#include "korvalin_sim/simulator.h"
#include "recording_display.h"
#include "temp_directory.h"
#include "test_electronics.h"

namespace korvalin::testing_support {

// Electronics() of test_electronics.h, but a device of `kind` (silent, another protocol, ...).
sim::PortConfig NotElectronics(int com, sim::DeviceKind kind);

class SimulatedElectronics : public ::testing::Test {
  protected:
    SimulatedElectronics();
    void TearDown() override;

    sim::Port& Add(const sim::PortConfig& config);
    // Starts serving and points the library at the simulated ports (and nothing else).
    void Start();
    // What a port has counted once it has caught up: waits (real time, at most 2 s) until
    // `count` reaches `expected`, and a little longer so that one too many would show.
    static std::uint64_t Settled(const sim::Port& port,
                                 const std::function<std::uint64_t(const sim::Counters&)>& count,
                                 std::uint64_t expected);
    // Bytes, not syncs: late bytes on a loaded host arrive together and read as fewer syncs.
    static std::uint64_t SettledBytesHeard(const sim::Port& port, std::uint64_t expected);
    static std::uint64_t SettledFrames(const sim::Port& port, std::uint8_t command,
                                       std::uint64_t expected);

    TempDirectory directory_;
    sim::Simulator simulator_;
    FakeClock clock_;
    RecordingDisplay display_;
};

}  // namespace korvalin::testing_support
