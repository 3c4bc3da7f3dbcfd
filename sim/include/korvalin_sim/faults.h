// Faults that a test switches on while the port serves, to see how the host copes.
#pragma once

#include <cstdint>

#include "korvalin_sim/config.h"

namespace korvalin::sim {

struct Faults {
    double dropProbability = 0.0;     // each byte the device sends is lost
    double corruptProbability = 0.0;  // each byte the device sends is flipped
    bool wrongChecksum = false;       // every reply frame carries a wrong checksum
    int strayBytes = 0;               // noise bytes in front of every reply and acknowledge
    Milliseconds slowAnswers{0};      // every answer leaves this much later
    double outOfRangePoints = 0.0;    // a streamed point gets a word with bits in 0xF000
    std::uint32_t seed = 1;           // the random decisions above repeat for a given seed

    bool operator==(const Faults&) const = default;
};

// The stray byte: not 0x90, 0x80, 0xFF or 0xA5, so it never looks like protocol.
inline constexpr std::uint8_t kStrayByte = 0x3C;

}  // namespace korvalin::sim
