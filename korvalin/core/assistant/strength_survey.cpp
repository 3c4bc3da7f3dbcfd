/*
 * Turns the samples of a recorded pass into figures, shares, stretches and a verdict.
 * SurveyStrength first reduces the samples to bins that keep their weakest magnitude; the shares,
 * the stretches and the percentage behind the verdict are worked out from those bins, while the
 * minimum, mean and maximum come straight from the samples. BinByPosition and FiguresOf need at
 * least one sample, so SurveyStrength turns the empty case away before it calls them.
 */
#include "core/assistant/strength_survey.h"

#include <algorithm>

#include "core/assistant/verdict_limits.h"
#include "core/text/concat.h"
#include "core/text/number_format.h"

namespace korvalin {
namespace {

constexpr double kWholePercent = 100.0;

// The weakest magnitude of each bin; none where the head skipped the bin.
struct StrengthBins {
    std::int64_t lowest = 0;
    std::int64_t travel = 0;
    std::int64_t width = 1;
    std::vector<std::optional<float>> weakest;
};

// Rounds up for a numerator of zero or more and a positive denominator: 1200 over 500 is 1699 /
// 500 = 3. Zero stays zero, which is why the callers raise the result to at least 1.
std::int64_t CeilDivide(std::int64_t numerator, std::int64_t denominator) {
    return (numerator + denominator - 1) / denominator;
}

StrengthBins BinByPosition(std::span<const StrengthSample> samples) {
    // With no samples both iterators would be the end and could not be dereferenced below.
    const auto [low, high] = std::minmax_element(
        samples.begin(), samples.end(),
        [](const StrengthSample& a, const StrengthSample& b) { return a.position < b.position; });
    StrengthBins bins;
    bins.lowest = low->position;
    // Widened before subtracting, since two 32-bit positions can lie further apart than 32 bits
    // hold.
    bins.travel = static_cast<std::int64_t>(high->position) - low->position;
    // Rounding the width up keeps the bins within the maximum: a travel of 1200 gives width 3 and
    // 400 bins, where width 2 would give 600.
    bins.width = std::max<std::int64_t>(1, CeilDivide(bins.travel, kStrengthBinsOverTravel));
    // The last bin also takes the highest position, so that no bin is a sliver.
    const std::int64_t count = std::max<std::int64_t>(1, CeilDivide(bins.travel, bins.width));
    bins.weakest.resize(static_cast<std::size_t>(count));
    for (const StrengthSample& sample : samples) {
        // At travel 1200 and width 3 the highest position works out to index 400, one past the
        // end; the minimum puts it in bin 399.
        const std::int64_t index =
            std::min((sample.position - bins.lowest) / bins.width, count - 1);
        std::optional<float>& weakest = bins.weakest[static_cast<std::size_t>(index)];
        // An empty bin takes its first sample as it is, so that no made-up starting value can pass
        // for the weakest.
        weakest = std::min(weakest.value_or(sample.magnitude), sample.magnitude);
    }
    return bins;
}

StrengthFigures FiguresOf(std::span<const StrengthSample> samples) {
    StrengthFigures figures{samples.front().magnitude, 0.0f, samples.front().magnitude,
                            samples.front().position};
    double sum = 0.0;
    for (const StrengthSample& sample : samples) {
        sum += sample.magnitude;
        // Strictly less, so a later sample that equals the minimum does not move its position.
        if (sample.magnitude < figures.minimum) {
            figures.minimum = sample.magnitude;
            figures.minimumAt = sample.position;
        }
        figures.maximum = std::max(figures.maximum, sample.magnitude);
    }
    figures.mean = static_cast<float>(sum / static_cast<double>(samples.size()));
    return figures;
}

// The zero case avoids 0/0, whose NaN would otherwise spread into the shares and the verdict.
double PercentOf(std::size_t count, std::size_t whole) {
    return whole == 0 ? 0.0
                      : kWholePercent * static_cast<double>(count) / static_cast<double>(whole);
}

// Uses two bases: of 10 bins with 8 covered, 6 in one band and 2 over-signal give 75 and 25
// percent, and the 2 skipped bins give 20 percent not covered.
TravelShares SharesOf(const StrengthBins& bins) {
    std::array<std::size_t, 4> inBand{};
    std::size_t overSignal = 0;
    std::size_t covered = 0;
    for (const std::optional<float>& weakest : bins.weakest) {
        if (!weakest) {
            continue;
        }
        ++covered;
        if (const std::optional<SignalBand> band = BandFor(*weakest)) {
            // The band's numeric value is the index, so it has to stay within 0 to 3.
            ++inBand[static_cast<std::size_t>(*band)];
        } else {
            ++overSignal;
        }
    }
    TravelShares shares;
    for (std::size_t b = 0; b < inBand.size(); ++b) {
        shares.band[b] = PercentOf(inBand[b], covered);
    }
    shares.overSignal = PercentOf(overSignal, covered);
    shares.notCovered = PercentOf(bins.weakest.size() - covered, bins.weakest.size());
    return shares;
}

// Whether a bin's weakest magnitude is weaker than the pass band; over-signal is not weak.
bool WeakerThan(SignalBand passBand, float weakest) {
    const std::optional<SignalBand> band = BandFor(weakest);
    // Relies on SignalBand running from strong to weak; another order of its values would change
    // what counts as weak.
    return band && *band > passBand;
}

bool AboveOverSignal(float weakest) {
    return !BandFor(weakest);
}

// With lowest 100 and width 3, bins 2 to 4 give 106 to 114. The last bin ends at the highest
// position instead, because its computed edge can miss it: for travel 1200 it falls one count
// short, for 1201 one count beyond.
TravelStretch StretchOfBins(const StrengthBins& bins, std::size_t first, std::size_t last) {
    const auto edge = [&](std::size_t bin) {
        return bins.lowest + static_cast<std::int64_t>(bin) * bins.width;
    };
    const bool lastBin = last + 1 == bins.weakest.size();
    return {edge(first), lastBin ? bins.lowest + bins.travel : edge(last + 1) - 1};
}

// Counted, not summed from the shares, so that a limit is met exactly where the bins meet it.
double OutsideBandPercent(const StrengthBins& bins, SignalBand passBand) {
    std::size_t outside = 0;
    std::size_t covered = 0;
    for (const std::optional<float>& weakest : bins.weakest) {
        if (weakest) {
            ++covered;
            outside += WeakerThan(passBand, *weakest) || AboveOverSignal(*weakest) ? 1 : 0;
        }
    }
    return PercentOf(outside, covered);
}

// Walks the bins once, with `first` set while a stretch is open. `last` moves on matching bins
// only, so skipped bins at the end are left out: weak, skipped, weak, strong, weak gives the
// stretches 0 to 2 and 4 to 4.
template <class IsKind>
std::vector<TravelStretch> StretchesOf(const StrengthBins& bins, IsKind isKind) {
    std::vector<TravelStretch> stretches;
    std::optional<std::size_t> first;
    std::size_t last = 0;
    for (std::size_t i = 0; i < bins.weakest.size(); ++i) {
        if (!bins.weakest[i]) {
            continue;
        }
        if (isKind(*bins.weakest[i])) {
            first = first.value_or(i);
            last = i;
        } else if (first) {
            stretches.push_back(StretchOfBins(bins, *first, last));
            first.reset();
        }
    }
    // A stretch still open after the last bin has met no bin of another kind to close it.
    if (first) {
        stretches.push_back(StretchOfBins(bins, *first, last));
    }
    return stretches;
}

}  // namespace

StrengthSurvey SurveyStrength(std::span<const StrengthSample> samples,
                              const AcceptanceProfile& profile) {
    StrengthSurvey survey;
    if (samples.empty()) {
        return survey;
    }
    const StrengthBins bins = BinByPosition(samples);
    survey.travel = bins.travel;
    survey.binWidth = bins.width;
    survey.figures = FiguresOf(samples);
    survey.shares = SharesOf(bins);
    survey.outsideBandPercent = OutsideBandPercent(bins, profile.strengthPassBand);
    survey.weakStretches = StretchesOf(
        bins, [&](float weakest) { return WeakerThan(profile.strengthPassBand, weakest); });
    survey.overSignalStretches = StretchesOf(bins, AboveOverSignal);
    // Returns with the measured values filled in but the finding and verdict at their defaults,
    // TravelTooShort and Fail.
    if (survey.travel < profile.minimumTravelCounts) {
        return survey;
    }
    survey.finding = StrengthFinding::Judged;
    survey.verdict = VerdictOf(survey.outsideBandPercent, profile.weakTravelPercent);
    return survey;
}

std::string TravelTooShortText(std::int64_t travel, const AcceptanceProfile& profile) {
    return Concat({"The read head covered ", FormatInteger(travel),
                   " counts; the strength check needs at least ",
                   FormatInteger(profile.minimumTravelCounts),
                   ". Move it over more of the scale and try again."});
}

}  // namespace korvalin
