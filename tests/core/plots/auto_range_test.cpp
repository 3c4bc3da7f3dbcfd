/*
 * Checks the ranges kept around plotted positions and velocities. RangeAround starts a range at a
 * single value; GrowToHold then widens a range in place, on the side where a value lies outside,
 * and returns whether it had to. Position bounds are whole counts and are compared exactly,
 * truncation toward zero included, while grown velocity bounds are compared with float tolerance.
 */
#include "core/plots/auto_range.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace korvalin {
namespace {

struct RestartCase {
    std::int32_t p;
    CountRange expected;
};

// The margins are computed in extended precision: 1000 - 50.000...0003 truncates to 949, which
// plain double arithmetic (rounding to exactly 950) would miss.
TEST(CountRangeTest, RestartsAroundTheFirstPositionWithFivePercentMargins) {
    // For 20 the bounds come to just under 19 and just over 21, which truncate to 18 and 21. For 0
    // a proportional margin would be nothing, so the range takes one count on either side.
    const RestartCase cases[] = {
        {1000, {949, 1050}}, {-1000, {-1050, -949}},
        {20, {18, 21}},      {0, {-1, 1}},
        {1, {0, 1}},         {-1, {-1, 0}},
        {19, {18, 19}},      {268435455, {255013682, 281857227}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RangeAround(c.p), c.expected) << "p = " << c.p;
    }
}

TEST(CountRangeTest, RestartedRangeIsNeverEmpty) {
    // Below 20 counts the margin is less than one count, which is where truncation could make the
    // bounds meet. The position may lie on an edge, as 19 does in {18, 19}, but the edges must
    // differ.
    for (std::int32_t p = -2000; p <= 2000; ++p) {
        const CountRange range = RangeAround(p);
        EXPECT_LT(range.minimum, range.maximum) << "p = " << p;
        EXPECT_LE(range.minimum, p);
        EXPECT_GE(range.maximum, p);
    }
}

struct GrowCase {
    CountRange before;
    std::int32_t p;
    CountRange after;
    bool grew;
};

// The new bound is derived from the position, not from the width of the range, and the other bound
// stays. The sign picks the factor: a maximum raised to hold -900 is -900 * 0.95, nearer to zero,
// while a minimum lowered to hold -1100 is -1100 * 1.05.
TEST(CountRangeTest, GrowsByFivePercentBeyondAPositionOutside) {
    const GrowCase cases[] = {
        {{949, 1050}, 1100, {949, 1155}, true},  // 1100 * 1.05 lies just above 1155
        {{949, 1050}, 900, {854, 1050}, true},   // 900 * 0.95 lies just below 855
        {{949, 1050}, 1000, {949, 1050}, false},
        {{949, 1050}, 1050, {949, 1050}, false},  // on the edge is inside
        {{949, 1050}, 949, {949, 1050}, false},
        {{-1050, -949}, -1100, {-1155, -949}, true},
        {{-1050, -949}, -900, {-1050, -854}, true},  // -854.99999... truncated toward zero
        {{-1050, -949}, 0, {-1050, 0}, true},
        {{-1, 1}, -2, {-2, 1}, true},  // -2.1 truncates toward zero
        {{5, 10}, 0, {0, 10}, true},
    };
    for (const auto& c : cases) {
        // A copy, because GrowToHold changes its argument and the table is const.
        CountRange range = c.before;
        EXPECT_EQ(GrowToHold(range, c.p), c.grew) << "p = " << c.p;
        EXPECT_EQ(range, c.after) << "p = " << c.p;
    }
}

// Positions loaded from a file can be any int32; the grown bound stops at the limit.
TEST(CountRangeTest, GrowthStopsAtTheInt32Limits) {
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    CountRange range{-1, 1};
    // 1.05 times the largest int32 is about 2.25 billion and doesn't fit, so the bound is held at
    // the limit. The second call works on the same range and must leave that maximum alone.
    EXPECT_TRUE(GrowToHold(range, kMax));
    EXPECT_TRUE(GrowToHold(range, kMin));
    EXPECT_EQ(range, (CountRange{kMin, kMax}));
    const CountRange extreme = RangeAround(kMax);
    EXPECT_EQ(extreme.maximum, kMax);
    EXPECT_LT(extreme.minimum, extreme.maximum);
}

// Unlike the position margin this one is fixed: 250 gets the same 0.01 as 0, so a range around
// zero needs no special case.
TEST(VelocityRangeTest, RestartsOneHundredthAroundTheVelocity) {
    EXPECT_EQ(RangeAround(0.0f), (VelocityRange{-0.01f, 0.01f}));
    EXPECT_EQ(RangeAround(250.0f), (VelocityRange{249.99f, 250.01f}));
    EXPECT_EQ(RangeAround(-3.5f), (VelocityRange{-3.51f, -3.49f}));
}

struct VelocityGrowCase {
    VelocityRange before;
    float v;
    VelocityRange after;
    bool grew;
};

// Same rule as for positions but without truncation: 250 * 1.05 gives 262.5, and -20 * 0.95 gives
// -19.
TEST(VelocityRangeTest, GrowsByFivePercentBeyondAVelocityOutside) {
    const VelocityGrowCase cases[] = {
        {{-0.01f, 200.0f}, 250.0f, {-0.01f, 262.5f}, true},
        {{-200.0f, 0.01f}, -250.0f, {-262.5f, 0.01f}, true},
        {{-200.0f, -100.0f}, -20.0f, {-200.0f, -19.0f}, true},  // a negative maximum grows by 0.95
        {{100.0f, 200.0f}, 20.0f, {19.0f, 200.0f}, true},       // a positive minimum likewise
        {{-0.01f, 0.01f}, 0.0f, {-0.01f, 0.01f}, false},
    };
    for (const auto& c : cases) {
        VelocityRange range = c.before;
        EXPECT_EQ(GrowToHold(range, c.v), c.grew) << "v = " << c.v;
        // The product with 1.05 or 0.95 may round differently from the literal in the table, so
        // the bounds are compared within a few float steps.
        EXPECT_FLOAT_EQ(range.minimum, c.after.minimum) << "v = " << c.v;
        EXPECT_FLOAT_EQ(range.maximum, c.after.maximum) << "v = " << c.v;
    }
}

}  // namespace
}  // namespace korvalin
