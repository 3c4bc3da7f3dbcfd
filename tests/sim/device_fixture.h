// A simulated port that the test reaches through the serial command library, as the program
// does: BVCMDS_PORTS leads COM numbers to the simulator's links.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "bvcmds.h"
#include "korvalin_sim/simulator.h"

namespace korvalin::testing_support {

inline constexpr int kCom = 3;
inline constexpr int kTimeoutMs = 100;

// Round numbers: the head still at 10.25 periods (count 10496 on a fine model), no ripple,
// fast centring and reset.
sim::PortConfig testConfig(sim::DeviceKind kind = sim::DeviceKind::Standard);

class SimulatedDevice : public ::testing::Test {
  protected:
    void TearDown() override;

    // Starts the port, opens it through the library at hostBaud.
    sim::Port& start(const sim::PortConfig& config = testConfig(), int hostBaud = 38400);
    // What the program does before every exchange.
    bool resync();

    std::unique_ptr<sim::Simulator> simulator_;
    sim::Port* port_ = nullptr;
};

}  // namespace korvalin::testing_support
