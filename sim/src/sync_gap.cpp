#include <algorithm>

#include "korvalin_sim/config.h"
#include "output_queue.h"

namespace korvalin::sim {

namespace {

// Paced, the bytes of one write follow each other without a pause, so one and a half
// characters of silence after a 0x80 already mean nothing else was sent with it: a receiving
// UART knows that much before a second character could have been framed.
constexpr int kPacedGapHalfCharacters = 3;
// Unpaced, the terminal hands over a request written in one call at once, so its bytes carry
// one arrival time and no wake, however late on a loaded machine, tells them apart. The gap only
// has to outlast a host that is preempted between two writes of its own, which a few hundred
// microseconds covers without slowing every sync down to a millisecond.
constexpr Microseconds kUnpacedGap{500};

}  // namespace

Microseconds syncGapFor(const PortConfig& config) {
    if (config.timings.syncGap) {
        return std::max(*config.timings.syncGap, Microseconds(0));
    }
    if (!config.pacing.paced) {
        return kUnpacedGap;
    }
    const auto gap = characterTime(config.baud) * kPacedGapHalfCharacters / 2;
    // Rounded up, so the gap is never shorter than the characters it stands for.
    return std::chrono::ceil<Microseconds>(gap);
}

}  // namespace korvalin::sim
