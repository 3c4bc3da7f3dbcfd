/*
 * Checks how signal readings become verdicts. JudgeSignalQuality judges four figures separately
 * against the profile's limits, and Overall reduces those verdicts to the worst one.
 * SurveySignalQuality takes a series of readings and reports, figure by figure, the worst value
 * and the mean, with verdicts that follow the worst values. Without readings there is no survey,
 * so the result is tested before it is read.
 */
#include "core/assistant/signal_quality_verdicts.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace korvalin {
namespace {

constexpr SignalQuality kIdealSignals{0.0, 0.0, 1.0, 0.0};

struct FigureCase {
    SignalQuality quality;
    SignalQualityVerdicts verdicts;
};

class SignalQualityVerdictTest : public testing::TestWithParam<FigureCase> {};

TEST_P(SignalQualityVerdictTest, EachFigureIsJudgedByItsLimitsEitherSign) {
    const FigureCase& c = GetParam();
    EXPECT_EQ(JudgeSignalQuality(c.quality, AcceptanceProfile{}), c.verdicts)
        << c.quality.offsetXPercent << " " << c.quality.offsetYPercent << " "
        << c.quality.amplitudeRatio << " " << c.quality.phaseErrorDegrees;
}

// In a row the verdicts stand in the order of the figures: offset X, offset Y, amplitude ratio,
// phase error.
constexpr Verdict P = Verdict::Pass;
constexpr Verdict M = Verdict::Marginal;
constexpr Verdict F = Verdict::Fail;

// Limits are inclusive and the sign of an offset is ignored: -5.0 passes, -5.01 and 10.0 are
// marginal, -10.01 fails. The ratio is judged on both sides of 1, so 0.90 and 1.10 are marginal
// while 0.8999 and 1.1001 fail. NaN fails its own figure and leaves the others alone.
INSTANTIATE_TEST_SUITE_P(Table, SignalQualityVerdictTest,
                         testing::Values(FigureCase{kIdealSignals, {P, P, P, P}},
                                         FigureCase{{5.0, -5.0, 0.95, -3.0}, {P, P, P, P}},
                                         FigureCase{{-5.01, 10.0, 1.05, 3.0}, {M, M, P, P}},
                                         FigureCase{{10.01, -10.01, 1.0, 0.0}, {F, F, P, P}},
                                         FigureCase{{0.0, 0.0, 0.9499, 3.01}, {P, P, M, M}},
                                         FigureCase{{0.0, 0.0, 0.90, -6.0}, {P, P, M, M}},
                                         FigureCase{{0.0, 0.0, 1.10, 6.0}, {P, P, M, M}},
                                         FigureCase{{0.0, 0.0, 0.8999, -6.01}, {P, P, F, F}},
                                         FigureCase{{0.0, 0.0, 1.1001, 0.0}, {P, P, F, P}},
                                         FigureCase{{std::numeric_limits<double>::quiet_NaN(), 0.0,
                                                     std::numeric_limits<double>::quiet_NaN(), 0.0},
                                                    {F, P, F, P}}));

TEST(SignalQualityOverallTest, OverallIsTheWorstFigure) {
    EXPECT_EQ((SignalQualityVerdicts{P, P, P, P}).Overall(), P);
    EXPECT_EQ((SignalQualityVerdicts{P, M, P, P}).Overall(), M);
    EXPECT_EQ((SignalQualityVerdicts{M, P, P, F}).Overall(), F);
}

TEST(SignalQualitySurveyTest, WorstKeepsItsSignAndMeanIsPerFigure) {
    const std::vector<SignalQuality> readings{
        {1.0, -7.0, 0.97, 2.0},
        {-2.0, 6.0, 1.04, -4.0},
        {4.0, 1.0, 0.93, 1.0},
        {1.0, 0.0, 1.06, 1.0},
    };
    const std::optional<SignalQualitySurvey> survey =
        SurveySignalQuality(readings, AcceptanceProfile{});
    ASSERT_TRUE(survey);
    EXPECT_EQ(survey->readings, 4u);
    EXPECT_EQ(survey->worst.offsetXPercent, 4.0);
    EXPECT_EQ(survey->worst.offsetYPercent, -7.0);
    EXPECT_EQ(survey->worst.amplitudeRatio, 0.93);  // 0.07 from 1, against 0.06
    EXPECT_EQ(survey->worst.phaseErrorDegrees, -4.0);
    // Signed values cancel: (-7 + 6 + 1 + 0) / 4 is 0, although the worst offset Y is -7. The
    // means are sums that may round, hence the tolerant comparison; the worst values are readings
    // taken over unchanged and compare exactly.
    EXPECT_DOUBLE_EQ(survey->mean.offsetXPercent, 1.0);
    EXPECT_DOUBLE_EQ(survey->mean.offsetYPercent, 0.0);
    EXPECT_DOUBLE_EQ(survey->mean.amplitudeRatio, 1.0);
    EXPECT_DOUBLE_EQ(survey->mean.phaseErrorDegrees, 0.0);
    EXPECT_EQ(survey->verdicts, (SignalQualityVerdicts{P, M, M, M}));
}

TEST(SignalQualitySurveyTest, WorseVerdictOutranksGreaterDistanceInAnUnevenRange) {
    AcceptanceProfile profile;
    // 0.93 lies 0.07 from 1 but passes, since the pass range starts at 0.90. 1.06 lies only 0.06
    // away but is beyond the fail limit of 1.05. Choosing by distance alone would report 0.93 and
    // hide the failure.
    profile.amplitudeRatio = {0.90, 1.02, 0.85, 1.05};  // long side strict
    const std::vector<SignalQuality> readings{{0.0, 0.0, 0.93, 0.0}, {0.0, 0.0, 1.06, 0.0}};
    const std::optional<SignalQualitySurvey> survey = SurveySignalQuality(readings, profile);
    ASSERT_TRUE(survey);
    EXPECT_EQ(survey->worst.amplitudeRatio, 1.06);
    EXPECT_EQ(survey->verdicts.amplitudeRatio, F);
}

TEST(SignalQualitySurveyTest, OneReadingIsItsOwnWorstAndMean) {
    const SignalQuality one{-3.0, 2.0, 1.01, 0.5};
    const std::optional<SignalQualitySurvey> survey =
        SurveySignalQuality(std::vector{one}, AcceptanceProfile{});
    ASSERT_TRUE(survey);
    EXPECT_EQ(survey->worst.offsetXPercent, -3.0);
    EXPECT_EQ(survey->mean.amplitudeRatio, 1.01);
    EXPECT_EQ(survey->verdicts, JudgeSignalQuality(one, AcceptanceProfile{}));
}

// An empty result keeps "nothing measured" apart from a mean of 0 or a pass.
TEST(SignalQualitySurveyTest, NoReadingsGiveNoSurvey) {
    EXPECT_FALSE(SurveySignalQuality({}, AcceptanceProfile{}));
}

}  // namespace
}  // namespace korvalin
