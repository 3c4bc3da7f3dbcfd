/*
 * Checks how SurveyStrength turns strength samples along the scale into figures, shares, stretches
 * and a verdict. The tests build samples with AppendPass, which simulates a moving read head, and
 * place weak or too strong patches at known positions. The survey divides the travel into bins, so
 * shares count distance and not samples, while the figures are taken over the samples themselves.
 * A travel below the profile's minimum fails whatever the strength; otherwise the share outside
 * the pass band decides.
 */
#include "core/assistant/strength_survey.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

namespace korvalin {
namespace {

// One magnitude inside each band, and one above the over-signal level.
constexpr float kOptimalStrength = 300.0f;
constexpr float kGoodStrength = 200.0f;
constexpr float kMarginalStrength = 140.0f;
constexpr float kPoorStrength = 100.0f;
constexpr float kOverStrength = 600.0f;

// A travel of 10000 counts is divided into 500 bins of 20 counts.
constexpr std::int32_t kSurveyTravel = 10000;
// One bin is 0.2 percent of the travel. Position 10000 would start a 501st bin; it counts into the
// last one instead.
constexpr std::int64_t kSurveyBin = 20;

struct StrengthPatch {
    std::int32_t from;  // both ends included
    std::int32_t to;
    float magnitude;
};

// Where patches overlap, the earlier one in the list wins.
float StrengthAt(std::int32_t position, const std::vector<StrengthPatch>& patches) {
    for (const StrengthPatch& patch : patches) {
        if (position >= patch.from && position <= patch.to) {
            return patch.magnitude;
        }
    }
    return kOptimalStrength;
}

// A pass of the read head from `from` to `to`, both included, reading a sample every `step`
// counts; the strength is optimal but in the patches.
void AppendPass(std::vector<StrengthSample>& samples, std::int32_t from, std::int32_t to,
                std::int32_t step, const std::vector<StrengthPatch>& patches) {
    // The sign lets one loop condition serve both directions. The step must be positive, or the
    // loop would not reach the end.
    const std::int32_t direction = to >= from ? 1 : -1;
    std::int32_t p = from;
    for (; (to - p) * direction > 0; p += step * direction) {
        samples.push_back({p, StrengthAt(p, patches)});
    }
    // The end is sampled even when the step does not divide the distance, so the travel is exact:
    // 0 to 10 by 4 gives 0, 4, 8, 10. When both ends are equal, the loop is skipped and this is
    // the single sample.
    samples.push_back({to, StrengthAt(to, patches)});
}

// A step of 5 puts four samples into a bin of 20 counts.
std::vector<StrengthSample> EvenPass(const std::vector<StrengthPatch>& patches) {
    std::vector<StrengthSample> samples;
    AppendPass(samples, 0, kSurveyTravel, 5, patches);
    return samples;
}

TEST(StrengthSurveyTest, WeakStretchIsReportedWhereItIsWithinOneBin) {
    const std::vector<StrengthSample> samples = EvenPass({{4013, 4987, kMarginalStrength}});
    const StrengthSurvey survey = SurveyStrength(samples, AcceptanceProfile{});

    EXPECT_EQ(survey.travel, kSurveyTravel);
    EXPECT_EQ(survey.binWidth, kSurveyBin);
    ASSERT_EQ(survey.weakStretches.size(), 1u);
    // Neither 4013 nor 4987 lies on a bin edge, and a stretch is located by its bins, so each end
    // may be off by up to one bin width.
    EXPECT_LE(std::abs(survey.weakStretches[0].start - 4013), kSurveyBin);
    EXPECT_LE(std::abs(survey.weakStretches[0].end - 4987), kSurveyBin);
    EXPECT_TRUE(survey.overSignalStretches.empty());

    // The weak samples run from 4015 to 4985 and touch the 50 bins from 4000 to 4999, which is 10
    // percent of 500. The first of these bins holds three optimal samples and one marginal, and
    // still counts as marginal: its weakest sample decides.
    EXPECT_EQ(survey.shares.Of(SignalBand::Optimal), 90.0);
    EXPECT_EQ(survey.shares.Of(SignalBand::Marginal), 10.0);
    EXPECT_EQ(survey.shares.notCovered, 0.0);
    EXPECT_EQ(survey.outsideBandPercent, 10.0);
    EXPECT_EQ(survey.finding, StrengthFinding::Judged);
    EXPECT_EQ(survey.verdict, Verdict::Marginal);  // at the fail limit, not above it

    ASSERT_TRUE(survey.figures);
    EXPECT_EQ(survey.figures->minimum, kMarginalStrength);
    EXPECT_EQ(survey.figures->minimumAt, 4015);  // the first weak sample
    EXPECT_EQ(survey.figures->maximum, kOptimalStrength);
}

// The samples are out of order on purpose. The mean is (200 + 100 + 300 + 100) / 4 = 175. The
// minimum of 100 occurs at 10 and at 0, and 10 is reported because it was read first. Figures are
// given although a travel of 40 counts is below the default minimum of 1000.
TEST(StrengthSurveyTest, FiguresAreOverTheSamples) {
    const std::vector<StrengthSample> samples{
        {40, 200.0f}, {10, 100.0f}, {30, 300.0f}, {0, 100.0f}};
    const StrengthSurvey survey = SurveyStrength(samples, AcceptanceProfile{});
    ASSERT_TRUE(survey.figures);
    EXPECT_EQ(*survey.figures, (StrengthFigures{100.0f, 175.0f, 300.0f, 10}));
}

struct ShareCase {
    const char* what;
    SignalBand passBand;
    float magnitude;  // of a patch of whole bins
    std::int32_t bins;
    double outsidePercent;
    Verdict verdict;
};

class StrengthShareTest : public testing::TestWithParam<ShareCase> {};

TEST_P(StrengthShareTest, ShareOutsideTheBandDecides) {
    const ShareCase& c = GetParam();
    AcceptanceProfile profile;
    profile.strengthPassBand = c.passBand;
    const std::int32_t from = 2000;
    // Both ends of a patch are included, hence the minus 1. Eleven bins run from 2000 to 2219;
    // ending at 2220 would put a weak sample into a twelfth bin and give 2.4 percent in place of
    // 2.2.
    const std::int32_t to = from + c.bins * static_cast<std::int32_t>(kSurveyBin) - 1;
    const StrengthSurvey survey = SurveyStrength(EvenPass({{from, to, c.magnitude}}), profile);
    EXPECT_EQ(survey.outsideBandPercent, c.outsidePercent);
    EXPECT_EQ(survey.verdict, c.verdict);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StrengthShareTest,
    testing::Values(
        ShareCase{"all strong", SignalBand::Good, kGoodStrength, 40, 0.0, Verdict::Pass},
        ShareCase{"at the pass limit", SignalBand::Good, kMarginalStrength, 10, 2.0, Verdict::Pass},
        ShareCase{"a bin above it", SignalBand::Good, kMarginalStrength, 11, 2.2,
                  Verdict::Marginal},
        ShareCase{"at the fail limit", SignalBand::Good, kPoorStrength, 50, 10.0,
                  Verdict::Marginal},
        ShareCase{"a bin above it", SignalBand::Good, kPoorStrength, 51, 10.2, Verdict::Fail},
        ShareCase{"over signal counts too", SignalBand::Good, kOverStrength, 51, 10.2,
                  Verdict::Fail},
        ShareCase{"good is weak when optimal is asked", SignalBand::Optimal, kGoodStrength, 11, 2.2,
                  Verdict::Marginal},
        ShareCase{"marginal passes when asked", SignalBand::Marginal, kMarginalStrength, 100, 0.0,
                  Verdict::Pass}));

TEST(StrengthSurveyTest, OverSignalIsItsOwnShareAndStretch) {
    const StrengthSurvey survey = SurveyStrength(
        EvenPass({{1000, 1199, kOverStrength}, {5000, 5099, kPoorStrength}}), AcceptanceProfile{});
    // The over-signal patch covers 10 bins (2 percent) and the poor one 5 bins (1 percent). Both
    // count as outside the band, but a signal that is too strong is not listed as weak.
    EXPECT_EQ(survey.shares.overSignal, 2.0);
    EXPECT_EQ(survey.shares.Of(SignalBand::Poor), 1.0);
    EXPECT_EQ(survey.outsideBandPercent, 3.0);
    EXPECT_EQ(survey.overSignalStretches, (std::vector<TravelStretch>{{1000, 1199}}));
    EXPECT_EQ(survey.weakStretches, (std::vector<TravelStretch>{{5000, 5099}}));
}

TEST(StrengthSurveyTest, UnevenPaceAndRepeatedPassesDoNotChangeTheShares) {
    const std::vector<StrengthPatch> patches{{3000, 3399, kMarginalStrength},
                                             {7000, 7199, kPoorStrength}};
    std::vector<StrengthSample> uneven;
    AppendPass(uneven, 0, 5000, 1, patches);               // slow
    // Steps of 17 are shorter than a bin of 20, so no bin is left out.
    AppendPass(uneven, 5000, kSurveyTravel, 17, patches);  // fast, still a sample a bin
    AppendPass(uneven, 4100, 2900, 3, patches);            // back over the weak stretch
    // With these, more than half of the samples are weak. The expected share stays at 6 percent,
    // from 20 bins at 3000 and 10 bins at 7000, because a bin counts once however often it is
    // read.
    for (int i = 0; i < 5000; ++i) {
        uneven.push_back({3200, kMarginalStrength});  // lingering on it
    }
    const StrengthSurvey even = SurveyStrength(EvenPass(patches), AcceptanceProfile{});
    const StrengthSurvey survey = SurveyStrength(uneven, AcceptanceProfile{});
    EXPECT_EQ(survey.shares, even.shares);
    EXPECT_EQ(survey.outsideBandPercent, even.outsideBandPercent);
    EXPECT_EQ(survey.weakStretches, even.weakStretches);
    EXPECT_EQ(survey.weakStretches, (std::vector<TravelStretch>{{3000, 3399}, {7000, 7199}}));
    EXPECT_EQ(survey.outsideBandPercent, 6.0);
    EXPECT_EQ(survey.verdict, Verdict::Marginal);
}

TEST(StrengthSurveyTest, SkippedBinsAreNotCoveredAndDoNotSplitAStretch) {
    const std::vector<StrengthPatch> patches{{3800, 3999, kMarginalStrength},
                                             {6000, 6199, kMarginalStrength}};
    std::vector<StrengthSample> samples;
    AppendPass(samples, 0, 3995, 5, patches);
    AppendPass(samples, 6000, kSurveyTravel, 5, patches);  // the head jumped 4000 ... 5999
    const StrengthSurvey survey = SurveyStrength(samples, AcceptanceProfile{});
    // The two kinds of share have different bases. The gap is 100 of all 500 bins, or 20 percent,
    // while the bands divide the 400 covered bins, so together they make 100 without the gap.
    EXPECT_EQ(survey.shares.notCovered, 20.0);
    EXPECT_EQ(survey.shares.Of(SignalBand::Marginal), 5.0);  // 20 of the 400 covered bins
    EXPECT_EQ(survey.shares.Of(SignalBand::Optimal), 95.0);
    // The bins on both sides of the gap are weak and nothing better was read between them, so they
    // join into one stretch.
    EXPECT_EQ(survey.weakStretches, (std::vector<TravelStretch>{{3800, 6199}}));
    EXPECT_EQ(survey.verdict, Verdict::Marginal);
}

TEST(StrengthSurveyTest, StretchesAtTheEndsReachTheEndsOfTheTravel) {
    const StrengthSurvey survey =
        SurveyStrength(EvenPass({{0, 99, kPoorStrength}, {9950, kSurveyTravel, kPoorStrength}}),
                       AcceptanceProfile{});
    ASSERT_EQ(survey.weakStretches.size(), 2u);
    EXPECT_EQ(survey.weakStretches[0], (TravelStretch{0, 99}));
    EXPECT_LE(std::abs(survey.weakStretches[1].start - 9950), kSurveyBin);
    // The last stretch ends at 10000 and not at 9999, since the last bin takes in the final count.
    EXPECT_EQ(survey.weakStretches[1].end, kSurveyTravel);
}

struct BinWidthCase {
    std::int32_t travel;
    std::int64_t width;
};

class StrengthBinWidthTest : public testing::TestWithParam<BinWidthCase> {};

TEST_P(StrengthBinWidthTest, AboutOneFiveHundredthOfTheTravelAndAtLeastOneCount) {
    // Starting at -7 shows that the width depends on the distance between the lowest and highest
    // position, not on the positions themselves.
    const std::vector<StrengthSample> ends{{-7, 300.0f}, {GetParam().travel - 7, 300.0f}};
    EXPECT_EQ(SurveyStrength(ends, AcceptanceProfile{}).binWidth, GetParam().width);
}

// The width is the travel divided by 500, rounded up: 501 gives 2 and 10001 gives 21. Rounding
// down would leave more than 500 bins. A travel of 0 still gets a width of 1.
INSTANTIATE_TEST_SUITE_P(Table, StrengthBinWidthTest,
                         testing::Values(BinWidthCase{0, 1}, BinWidthCase{100, 1},
                                         BinWidthCase{500, 1}, BinWidthCase{501, 2},
                                         BinWidthCase{1000, 2}, BinWidthCase{10000, 20},
                                         BinWidthCase{10001, 21}));

TEST(StrengthSurveyTest, WidestTravelOfThirtyTwoBitPositionsHasAtMostFiveHundredBins) {
    const std::vector<StrengthSample> ends{{std::numeric_limits<std::int32_t>::min(), 300.0f},
                                           {std::numeric_limits<std::int32_t>::max(), 300.0f}};
    const StrengthSurvey survey = SurveyStrength(ends, AcceptanceProfile{});
    // This distance does not fit in a signed 32-bit integer, so the subtraction must be done in 64
    // bits. Divided by 500 it is 8589934.59, rounded up to the width below.
    EXPECT_EQ(survey.travel, 4294967295);
    EXPECT_EQ(survey.binWidth, 8589935);
    EXPECT_EQ(survey.shares.notCovered, 99.6);  // 498 of 500 bins
    // Two covered bins are enough to pass: uncovered travel is reported but does not count as
    // outside the band.
    EXPECT_EQ(survey.verdict, Verdict::Pass);
}

struct TravelCase {
    std::int32_t travel;
    std::int64_t minimum;
    StrengthFinding finding;
    Verdict verdict;
};

class StrengthTravelTest : public testing::TestWithParam<TravelCase> {};

TEST_P(StrengthTravelTest, TooShortATravelFailsHoweverStrong) {
    const TravelCase& c = GetParam();
    AcceptanceProfile profile;
    profile.minimumTravelCounts = c.minimum;
    std::vector<StrengthSample> samples;
    AppendPass(samples, 0, c.travel, 1, {});
    const StrengthSurvey survey = SurveyStrength(samples, profile);
    EXPECT_EQ(survey.travel, c.travel);
    EXPECT_EQ(survey.finding, c.finding);
    EXPECT_EQ(survey.verdict, c.verdict);
}

// The minimum itself is enough: 1000 of 1000 passes and 999 fails. For a travel of 0 the pass
// consists of one sample, which is optimal and still fails.
INSTANTIATE_TEST_SUITE_P(
    Table, StrengthTravelTest,
    testing::Values(TravelCase{999, 1000, StrengthFinding::TravelTooShort, Verdict::Fail},
                    TravelCase{1000, 1000, StrengthFinding::Judged, Verdict::Pass},
                    TravelCase{0, 1, StrengthFinding::TravelTooShort, Verdict::Fail},
                    TravelCase{1, 1, StrengthFinding::Judged, Verdict::Pass},
                    TravelCase{4999, 5000, StrengthFinding::TravelTooShort, Verdict::Fail}));

TEST(StrengthSurveyTest, TravelTooShortSaysHowFarAndHowFarItMustBe) {
    EXPECT_EQ(TravelTooShortText(800, AcceptanceProfile{}),
              "The read head covered 800 counts; the strength check needs at least 1000. Move "
              "it over more of the scale and try again.");
}

// No samples must give a complete result and not an error: the figures are missing, the shares
// keep their initial values and the verdict is a failure, not a pass for want of weak bins.
TEST(StrengthSurveyTest, NoSamplesIsATravelTooShortWithoutFigures) {
    const StrengthSurvey survey = SurveyStrength({}, AcceptanceProfile{});
    EXPECT_EQ(survey.travel, 0);
    EXPECT_FALSE(survey.figures);
    EXPECT_EQ(survey.shares, TravelShares{});
    EXPECT_TRUE(survey.weakStretches.empty());
    EXPECT_EQ(survey.finding, StrengthFinding::TravelTooShort);
    EXPECT_EQ(survey.verdict, Verdict::Fail);
}

}  // namespace
}  // namespace korvalin
