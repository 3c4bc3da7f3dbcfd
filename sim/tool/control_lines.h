// Control lines read while the tool serves: change a port's settings and faults, silence it,
// hang it up, bring it back, show its counters.
#pragma once

#include <string>
#include <string_view>

#include "korvalin_sim/simulator.h"

namespace korvalin::sim::tool {

// Carries out one line; the one line to print back (what was done, or what is wrong).
std::string runControlLine(Simulator& simulator, std::string_view line);

}  // namespace korvalin::sim::tool
