// Identification as a test's first step, not its subject.
#pragma once

#include <cstdint>
#include <string>

#include "core/electronics/electronics_link.h"

namespace korvalin::testing_support {

// Identifies the electronics behind `link`, and tries again when a try misses: on a loaded host
// an answer can come after the program's time-out, which is what the identification's own
// tests look at, not the tests that only need the electronics found. False after three misses.
bool IdentifyForSetUp(ElectronicsLink& link, std::string& text, std::uint8_t& type);

}  // namespace korvalin::testing_support
