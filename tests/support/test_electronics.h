#pragma once

// The simulated electronics most tests talk to: a standard device with the given identity and
// baud rate, its head standing still, and resets short enough not to slow a test down.

#include <chrono>
#include <cstdint>

#include "korvalin_sim/config.h"

namespace korvalin::testing_support {

inline sim::PortConfig Electronics(int com, std::uint16_t versionWord = 0x0210,
                                   std::uint16_t firmware = 0x0103, int baud = 38400) {
    sim::PortConfig config;
    config.com = com;
    config.baud = baud;
    config.identity.versionWord = versionWord;
    config.identity.firmwareVersion = firmware;
    config.model.motion = sim::Motion{};  // still
    config.timings.resetSilence = std::chrono::milliseconds(50);
    return config;
}

}  // namespace korvalin::testing_support
