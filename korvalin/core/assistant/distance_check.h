#pragma once
// A known distance moved against the counts the encoder measured over it, judged by the
// acceptance profile's error limits in millionths (ppm).

#include <optional>

#include "core/assistant/acceptance_profile.h"
#include "core/assistant/verdict.h"

namespace korvalin {

struct DistanceCheck {
    double errorCounts = 0.0;  // measured minus expected: positive when the encoder reads long
    double errorPpm = 0.0;     // the error relative to the expected distance, same sign
    Verdict verdict = Verdict::Fail;

    bool operator==(const DistanceCheck&) const = default;
};

// Both distances in counts, either direction. Nothing when the expected distance is zero or
// either is not a finite number: there is no error to state.
std::optional<DistanceCheck> CheckDistance(double measuredCounts, double expectedCounts,
                                           const AcceptanceProfile& profile);

// The expected distance in the user's units, `countsPerUnit` counts to the unit.
std::optional<DistanceCheck> CheckDistanceInUnits(double measuredCounts, double expectedUnits,
                                                  double countsPerUnit,
                                                  const AcceptanceProfile& profile);

}  // namespace korvalin
