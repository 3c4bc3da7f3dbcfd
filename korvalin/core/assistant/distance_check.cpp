/*
 * Compares a measured distance with a known one in counts, converting from user units first if
 * needed, and judges the relative error by the profile.
 */
#include "core/assistant/distance_check.h"

#include <cmath>

#include "core/assistant/verdict_limits.h"

namespace korvalin {
namespace {

constexpr double kPpmPerWhole = 1e6;

}  // namespace

std::optional<DistanceCheck> CheckDistance(double measuredCounts, double expectedCounts,
                                           const AcceptanceProfile& profile) {
    if (expectedCounts == 0.0 || !std::isfinite(expectedCounts) || !std::isfinite(measuredCounts)) {
        return std::nullopt;
    }
    DistanceCheck check;
    // Measuring -1010 against -1000 gives -10 counts and, divided by -1000, +10000 ppm.
    check.errorCounts = measuredCounts - expectedCounts;
    // Over the expected distance with its sign: a long reading of a move backwards is long too.
    check.errorPpm = check.errorCounts / expectedCounts * kPpmPerWhole;
    check.verdict = VerdictOf(std::abs(check.errorPpm), profile.distanceErrorPpm);
    return check;
}

std::optional<DistanceCheck> CheckDistanceInUnits(double measuredCounts, double expectedUnits,
                                                  double countsPerUnit,
                                                  const AcceptanceProfile& profile) {
    // A zero product, or one that overflows to infinity, yields no result through the checks in
    // CheckDistance.
    return CheckDistance(measuredCounts, expectedUnits * countsPerUnit, profile);
}

}  // namespace korvalin
