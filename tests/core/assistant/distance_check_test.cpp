/*
 * Checks the comparison of a measured distance with a known one: the error in counts, the error in
 * parts per million and the verdict that the profile's limits give. A table walks the edges of the
 * default limits in both directions of travel. Separate tests cover input that allows no check,
 * expected distances given in units, and a stricter profile.
 */
#include "core/assistant/distance_check.h"

#include <gtest/gtest.h>

#include <limits>

namespace korvalin {
namespace {

struct DistanceCase {
    double measured;
    double expected;
    // Measured minus expected, so its sign depends on the direction of travel.
    double errorCounts;
    // The count error divided by the signed expected distance, times a million; positive means
    // that the distance was read too long, in either direction.
    double errorPpm;
    Verdict verdict;
};

class DistanceCheckTest : public testing::TestWithParam<DistanceCase> {};

TEST_P(DistanceCheckTest, ErrorInCountsAndPartsPerMillionWithItsSign) {
    const DistanceCase& c = GetParam();
    const std::optional<DistanceCheck> check =
        CheckDistance(c.measured, c.expected, AcceptanceProfile{});
    // Stops the test before an empty result would be dereferenced below.
    ASSERT_TRUE(check);
    EXPECT_EQ(*check, (DistanceCheck{c.errorCounts, c.errorPpm, c.verdict}))
        << c.measured << " for " << c.expected;
}

// The default limits are 50 and 200 ppm, and both belong to the milder verdict: 50 passes, 51 is
// marginal, 200 is still marginal and 201 fails. The verdict ignores the sign. Two counts in 10000
// are already 200 ppm, so the ratio decides, not the count.
INSTANTIATE_TEST_SUITE_P(
    Table, DistanceCheckTest,
    testing::Values(DistanceCase{1000000, 1000000, 0, 0, Verdict::Pass},
                    DistanceCase{1000050, 1000000, 50, 50, Verdict::Pass},
                    DistanceCase{1000051, 1000000, 51, 51, Verdict::Marginal},
                    DistanceCase{999950, 1000000, -50, -50, Verdict::Pass},
                    DistanceCase{999800, 1000000, -200, -200, Verdict::Marginal},
                    DistanceCase{999799, 1000000, -201, -201, Verdict::Fail},
                    DistanceCase{10002, 10000, 2, 200, Verdict::Marginal},
                    // A move backwards read long is long: the same sign as forwards.
                    DistanceCase{-1000100, -1000000, -100, 100, Verdict::Marginal},
                    DistanceCase{-999700, -1000000, 300, -300, Verdict::Fail}));

TEST(DistanceCheckEdgeTest, NoExpectedDistanceOrNoNumberGivesNoCheck) {
    constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const AcceptanceProfile profile;
    EXPECT_FALSE(CheckDistance(5, 0, profile));
    // Negative zero compares equal to zero, so it also counts as no expected distance.
    EXPECT_FALSE(CheckDistance(0, -0.0, profile));
    EXPECT_FALSE(CheckDistance(5, kNan, profile));
    EXPECT_FALSE(CheckDistance(kNan, 5, profile));
    EXPECT_FALSE(CheckDistance(kInfinity, 5, profile));
    EXPECT_FALSE(CheckDistance(5, kInfinity, profile));
    // Zero counts to the unit and zero units both make the expected distance 0 counts, which
    // leaves nothing to divide by.
    EXPECT_FALSE(CheckDistanceInUnits(5, 10, 0, profile));
    EXPECT_FALSE(CheckDistanceInUnits(5, 0, 20000, profile));
}

TEST(DistanceCheckEdgeTest, ExpectedDistanceInUnitsIsTurnedIntoCounts) {
    const AcceptanceProfile profile;
    // 1 mm at 20000 counts to the mm, one count long.
    EXPECT_EQ(CheckDistanceInUnits(20001, 1.0, 20000, profile),
              (DistanceCheck{1, 50, Verdict::Pass}));
    // -0.5 times 40000 is -20000 counts. The reading is one count further, so the count error is
    // -1, while -1 / -20000 gives +50 ppm.
    EXPECT_EQ(CheckDistanceInUnits(-20001, -0.5, 40000, profile),
              (DistanceCheck{-1, 50, Verdict::Pass}));
}

TEST(DistanceCheckEdgeTest, VerdictFollowsTheProfile) {
    AcceptanceProfile strict;
    strict.distanceErrorPpm = {10.0, 20.0};
    // 15 ppm lies between the limits 10 and 20, and 21 ppm lies beyond them; under the default
    // limits both would pass.
    EXPECT_EQ(CheckDistance(1000015, 1000000, strict)->verdict, Verdict::Marginal);
    EXPECT_EQ(CheckDistance(1000021, 1000000, strict)->verdict, Verdict::Fail);
}

}  // namespace
}  // namespace korvalin
