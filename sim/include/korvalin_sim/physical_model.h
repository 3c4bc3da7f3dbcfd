// The read head over the scale: where it is, how strong its signals are there, what the A/D
// converters and the vector processing make of them, and whether it sits on the index mark.
// Everything is a pure function of position (and time, for the motion) so tests can predict it.
#pragma once

#include <cstdint>

#include "korvalin_sim/config.h"

namespace korvalin::sim {

struct SignalSample {
    int x = 0;                    // cosine A/D reading, -512..511 (clipped at full scale)
    int y = 0;                    // sine A/D reading
    std::uint16_t magnitude = 0;  // length of the processed vector
    std::uint16_t angle = 0;      // its angle, 4096 steps per turn
};

// The A/D word: 10-bit two's complement in the low bits.
std::uint16_t adWord(int reading);

// The adaptive correction settles close to, not on, a round and centred figure: this share of
// every gain, offset and phase error stays in the signals while it is on.
inline constexpr double kAdaptiveResidual = 0.1;

class PhysicalModel {
  public:
    explicit PhysicalModel(const ModelConfig& config) : config_(config) {}

    static double headPosition(const Motion& motion, double secondsSinceAnchor);

    // Where a position lies on the scale itself: a rotary grating repeats every revolution.
    double onScale(double periods) const;
    double strengthFactor(double periods) const;
    // Radius the signals would have without noise and clipping: what the alarms judge.
    double signalRadius(double periods) const;
    bool atIndex(double periods) const;
    // Bits 2 and 3 of the status word (both set: no alarm; the inputs are active low).
    std::uint16_t alarmBits(double periods) const;

    // The signal errors the converters see: the configured ones, or what the adaptive
    // correction leaves of them (a dead channel stays dead).
    SignalShape shapeSeen(bool adaptive) const;

    // The two readings with the errors of shapeSeen(adaptive) and the noise values added, and
    // the vector measured from them: the correction acts on the signals themselves.
    SignalSample signalsAt(double periods, bool adaptive, double noiseX = 0.0,
                           double noiseY = 0.0) const;

    const ModelConfig& config() const { return config_; }

  private:
    double stretchFactor(const Stretch& stretch, double onScalePeriods) const;

    ModelConfig config_;
};

}  // namespace korvalin::sim
