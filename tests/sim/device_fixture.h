// A simulated port that the test reaches through the serial command library, as the program
// does: BVCMDS_PORTS leads COM numbers to the simulator's links.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "bvcmds.h"
#include "korvalin_sim/simulator.h"

namespace korvalin::testing_support {

inline constexpr int kCom = 3;
// An exchange's time-out, far beyond the millisecond an answer takes: a loaded machine, or
// ThreadSanitizer, may hold the simulator up for a good part of a second.
inline constexpr int kTimeoutMs = 1000;
// For a test whose subject is an answer that does not come, waited out quickly.
inline constexpr int kQuickTimeoutMs = 100;

// Round numbers: the head still at 10.25 periods (count 10496 on a fine model), no ripple,
// fast centring and reset.
sim::PortConfig testConfig(sim::DeviceKind kind = sim::DeviceKind::Standard);

class SimulatedDevice : public ::testing::Test {
  protected:
    void TearDown() override;

    // Starts the port, opens it through the library at hostBaud.
    sim::Port& start(const sim::PortConfig& config = testConfig(), int hostBaud = 38400);
    // A sync before an exchange, as the program sends one before each: one sync under the
    // port's time-out, not the library's synchronise, whose retries after 50 ms would, when a
    // loaded machine holds the simulator up that long, have it answer the first sync as well;
    // that late answer would be taken for the answer to the exchange after.
    bool resync();
    // After a stream, as the program does: the library's synchronise, whose retries wait out
    // the points still arriving after the stop bytes.
    bool resyncAfterStream();

    std::unique_ptr<sim::Simulator> simulator_;
    sim::Port* port_ = nullptr;
};

}  // namespace korvalin::testing_support
