#pragma once
// The signal strength along the travel of a recorded pass of the read head, judged by the
// acceptance profile.
//
// The covered travel is divided into bins of equal width, about 1/500 of the travel and at least
// one count. A bin is as strong as its weakest sample, and the shares are counted in bins, not
// samples: lingering over a stretch or rushing past it does not change how much of the travel
// it is. Bins the head skipped hold no sample; they count toward the not-covered share only.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/assistant/acceptance_profile.h"
#include "core/assistant/verdict.h"
#include "core/views/status/status_view_model.h"

namespace korvalin {

// One recorded sample; the magnitude as SignalMagnitude gives it (core/electronics/signed_ad.h).
struct StrengthSample {
    std::int32_t position = 0;  // counts, as the electronics report them
    float magnitude = 0.0f;     // A/D units

    bool operator==(const StrengthSample&) const = default;
};

// Over every sample, however they are spread over the travel.
struct StrengthFigures {
    float minimum = 0.0f;
    float mean = 0.0f;
    float maximum = 0.0f;
    std::int64_t minimumAt = 0;  // the position of the first sample at the minimum

    bool operator==(const StrengthFigures&) const = default;
};

// Percent of the covered bins in each band (indexed by SignalBand) and above the over-signal
// level: together 100 when anything was covered. Not covered is percent of all bins.
struct TravelShares {
    std::array<double, 4> band{};
    double overSignal = 0.0;
    double notCovered = 0.0;

    double Of(SignalBand b) const { return band[static_cast<std::size_t>(b)]; }
    bool operator==(const TravelShares&) const = default;
};

// Adjacent covered bins of one kind; a skipped bin neither ends nor extends a stretch. The ends
// are those of the first and last bin, so each lies within one bin of where the kind changes.
struct TravelStretch {
    std::int64_t start = 0;
    std::int64_t end = 0;

    bool operator==(const TravelStretch&) const = default;
};

enum class StrengthFinding {
    Judged,          // the verdict comes from the share outside the pass band
    TravelTooShort,  // Fail: less travel than the profile's minimum (also for no samples)
};

struct StrengthSurvey {
    std::int64_t travel = 0;  // highest minus lowest position
    std::int64_t binWidth = 0;
    std::optional<StrengthFigures> figures;  // none without samples
    TravelShares shares;
    // Percent of the covered bins weaker than the profile's band or above the over-signal
    // level: the figure the verdict holds against the weak-travel limits.
    double outsideBandPercent = 0.0;
    std::vector<TravelStretch> weakStretches;        // weaker than the profile's band
    std::vector<TravelStretch> overSignalStretches;  // above the over-signal level
    StrengthFinding finding = StrengthFinding::TravelTooShort;
    Verdict verdict = Verdict::Fail;
};

// The travel is divided into at most this many bins.
inline constexpr std::int64_t kStrengthBinsOverTravel = 500;

StrengthSurvey SurveyStrength(std::span<const StrengthSample> samples,
                              const AcceptanceProfile& profile);

// What to tell the user when the survey found the travel too short, e.g. "The read head covered
// 800 counts; the strength check needs at least 1000. Move it over more of the scale and try
// again."
std::string TravelTooShortText(std::int64_t travel, const AcceptanceProfile& profile);

}  // namespace korvalin
