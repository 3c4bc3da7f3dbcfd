// Applies the switched-on faults to what the device is about to send.
#pragma once

#include <random>

#include "frame.h"
#include "korvalin_sim/faults.h"

namespace korvalin::sim {

enum class Outgoing { SyncAnswer, Acknowledge, Reply, StreamUnit, Raw };

class FaultInjector {
  public:
    void set(const Faults& faults);
    const Faults& faults() const { return faults_; }
    bool any() const;

    // Changes bytes in place (whole bytes may disappear).
    void apply(Bytes& bytes, Outgoing what);

  private:
    bool chance(double probability);
    void spoilPoint(Bytes& unit);

    Faults faults_;
    std::mt19937 rng_{1};
};

}  // namespace korvalin::sim
