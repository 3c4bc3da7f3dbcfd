/*
 * Checks how verdicts are ordered, combined and named, and how a number becomes a verdict.
 * VerdictOf is tried with a one-sided limit pair and with a range, both of which leave a marginal
 * zone between passing and failing. The tables probe the limits with adjacent doubles, so a
 * changed comparison shows at once.
 */
#include "core/assistant/verdict.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/assistant/verdict_limits.h"

namespace korvalin {
namespace {

TEST(VerdictTest, WorstOfTakesTheWorstAndPassesWithNothingToJudge) {
    EXPECT_EQ(Worst(Verdict::Pass, Verdict::Marginal), Verdict::Marginal);
    EXPECT_EQ(Worst(Verdict::Fail, Verdict::Marginal), Verdict::Fail);
    // Pass is the neutral start of the search for the worst, so an empty list passes. A caller for
    // whom "nothing judged" is not a pass must test for that separately.
    EXPECT_EQ(WorstOf(std::vector<Verdict>{}), Verdict::Pass);
    EXPECT_EQ(WorstOf(std::vector{Verdict::Pass, Verdict::Pass}), Verdict::Pass);
    EXPECT_EQ(WorstOf(std::vector{Verdict::Marginal, Verdict::Pass, Verdict::Marginal}),
              Verdict::Marginal);
    // The failure stands in the middle, so neither the first nor the last verdict may decide.
    EXPECT_EQ(WorstOf(std::vector{Verdict::Pass, Verdict::Fail, Verdict::Marginal}), Verdict::Fail);
}

TEST(VerdictTest, Texts) {
    EXPECT_EQ(VerdictText(Verdict::Pass), "Pass");
    EXPECT_EQ(VerdictText(Verdict::Marginal), "Marginal");
    EXPECT_EQ(VerdictText(Verdict::Fail), "Fail");
}

constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();

// Used by both tables below, for the one-sided limits and for the range.
struct UpperCase {
    double value;
    Verdict expected;
};

class UpperLimitsTest : public testing::TestWithParam<UpperCase> {};

TEST_P(UpperLimitsTest, PassUpToThePassLimitFailAboveTheFailLimit) {
    EXPECT_EQ(VerdictOf(GetParam().value, UpperLimits{3.0, 6.0}), GetParam().expected)
        << GetParam().value;
}

// The function std::nextafter gives the neighbouring double, so 3.0 passes and the very next value
// is marginal. NaN compares false with both limits and has to fail all the same.
INSTANTIATE_TEST_SUITE_P(
    Table, UpperLimitsTest,
    testing::Values(UpperCase{0.0, Verdict::Pass}, UpperCase{3.0, Verdict::Pass},
                    UpperCase{std::nextafter(3.0, 4.0), Verdict::Marginal},
                    UpperCase{6.0, Verdict::Marginal},
                    UpperCase{std::nextafter(6.0, 7.0), Verdict::Fail},
                    UpperCase{kNotANumber, Verdict::Fail},
                    UpperCase{std::numeric_limits<double>::infinity(), Verdict::Fail}));

TEST(UpperLimitsEdgeTest, EqualLimitsLeaveNoMarginalZone) {
    EXPECT_EQ(VerdictOf(5.0, UpperLimits{5.0, 5.0}), Verdict::Pass);
    EXPECT_EQ(VerdictOf(std::nextafter(5.0, 6.0), UpperLimits{5.0, 5.0}), Verdict::Fail);
}

class RangeLimitsTest : public testing::TestWithParam<UpperCase> {};

TEST_P(RangeLimitsTest, PassInsideThePassRangeFailOutsideTheFailRange) {
    // The pass range comes first, then the fail range that encloses it.
    EXPECT_EQ(VerdictOf(GetParam().value, RangeLimits{0.95, 1.05, 0.90, 1.10}), GetParam().expected)
        << GetParam().value;
}

// The values are compared with the limits directly. Judging the distance from 1 could go wrong at
// the edges, because 1.05 - 1 is slightly more than 0.05 in doubles.
INSTANTIATE_TEST_SUITE_P(
    Table, RangeLimitsTest,
    testing::Values(UpperCase{1.0, Verdict::Pass}, UpperCase{0.95, Verdict::Pass},
                    UpperCase{1.05, Verdict::Pass},
                    UpperCase{std::nextafter(0.95, 0.0), Verdict::Marginal},
                    UpperCase{std::nextafter(1.05, 2.0), Verdict::Marginal},
                    UpperCase{0.90, Verdict::Marginal}, UpperCase{1.10, Verdict::Marginal},
                    UpperCase{std::nextafter(0.90, 0.0), Verdict::Fail},
                    UpperCase{std::nextafter(1.10, 2.0), Verdict::Fail},
                    UpperCase{0.0, Verdict::Fail}, UpperCase{kNotANumber, Verdict::Fail}));

}  // namespace
}  // namespace korvalin
