#pragma once
// An acceptance profile as a user might edit it: every limit away from its default, with digits a
// careless conversion between number and text would lose.

#include "core/assistant/acceptance_profile.h"

namespace korvalin::testing_support {

inline AcceptanceProfile EditedAcceptanceProfile() {
    AcceptanceProfile profile;
    profile.strengthPassBand = SignalBand::Marginal;
    profile.weakTravelPercent = {0.1, 12.5};
    profile.offsetPercent = {3.3, 7.7};
    profile.amplitudeRatio = {0.97, 1.03, 0.85, 1.15};
    profile.phaseErrorDegrees = {2.25, 4.5};
    profile.minimumTravelCounts = 123456;
    profile.indexTimeoutSeconds = 42.5;
    profile.distanceErrorPpm = {20, 150.125};
    return profile;
}

}  // namespace korvalin::testing_support
