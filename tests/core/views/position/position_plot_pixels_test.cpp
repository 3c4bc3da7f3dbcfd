/*
 * Checks how times and values become pixels on the position plot, and how ranges with equal ends
 * are widened before they are used. Time runs rightwards from the window start, and values run
 * upwards, so the maximum has y 0. Results are floored, and points outside the window or range
 * still get a coordinate as long as int32 can hold it. Empty or unusable ranges give no pixel.
 */
#include "core/views/position/position_plot_pixels.h"

#include <gtest/gtest.h>

#include <limits>

namespace korvalin {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr std::int32_t kMaxCount = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMinCount = std::numeric_limits<std::int32_t>::min();

// An x of nullopt means that the time has no pixel.
struct TimeCase {
    const char* what;
    double time;
    double start;
    double length;
    std::optional<std::int32_t> x;
};

TEST(PositionPlotPixelsTest, TimeIsPlacedInsideTheWindow) {
    // The x is floor((time - start) / length * 400): 10.01 gives 0.4 and becomes 0, 9.99 gives
    // -0.4 and becomes -1. Truncation would put both in column 0, though 9.99 lies before the
    // window.
    const TimeCase cases[] = {
        {"the middle of a 10 s window", 15.0, 10.0, 10.0, 200},
        {"the window start", 10.0, 10.0, 10.0, 0},
        {"the window end", 20.0, 10.0, 10.0, 400},
        {"floored", 10.01, 10.0, 10.0, 0},
        {"before the start is floored away from zero", 9.99, 10.0, 10.0, -1},
        {"a window length of 0", 15.0, 10.0, 0.0, std::nullopt},
        {"a negative window length", 15.0, 10.0, -10.0, std::nullopt},
        {"a NaN window length", 15.0, 10.0, kNaN, std::nullopt},
        {"a tiny window length", 15.0, 10.0, 1e-30, std::nullopt},
        {"an infinite time", kInf, 10.0, 10.0, std::nullopt},
    };
    for (const TimeCase& c : cases) {
        EXPECT_EQ(TimeX(c.time, c.start, c.length, 400), c.x) << c.what;
    }
}

struct ValueCase {
    const char* what;
    double value;
    PlotRange range;
    std::optional<std::int32_t> y;
};

TEST(PositionPlotPixelsTest, ValueIsPlacedInsideItsRange) {
    // The y is 320 times the share of the range above the value. For the whole int32 range, 0 lies
    // just over halfway up, so 159.99 is floored to 159. With an infinite maximum, 0.5 / infinity
    // is 0 and the value sits on the minimum, while infinity / infinity is NaN and has no pixel.
    const ValueCase cases[] = {
        {"the middle", 500.0, {0.0, 1000.0}, 160},
        {"the maximum is the top edge", 1000.0, {0.0, 1000.0}, 0},
        {"the minimum lies just below the bottom row", 0.0, {0.0, 1000.0}, 320},
        {"above the range", 2000.0, {0.0, 1000.0}, -320},
        {"the whole int32 range", 0.0, {kMinCount, kMaxCount}, 159},
        {"far outside a narrow range", 2e9, {0.0, 1.0}, std::nullopt},
        {"an empty range", 5.0, {5.0, 5.0}, std::nullopt},
        {"a NaN value", kNaN, {0.0, 1.0}, std::nullopt},
        {"an infinite value", -kInf, {0.0, 1.0}, std::nullopt},
        {"an infinite range flattens finite values onto its minimum", 0.5, {0.0, kInf}, 320},
        {"an infinite value in an infinite range", kInf, {0.0, kInf}, std::nullopt},
    };
    for (const ValueCase& c : cases) {
        EXPECT_EQ(ValueY(c.value, c.range, 320), c.y) << c.what;
    }
}

// Equal ends are widened by one unit at the top, also at the int32 limit, where a 32-bit sum
// would overflow.
TEST(PositionPlotPixelsTest, EqualRangeEndsAreWidenedAtTheTop) {
    const PositionRanges equal{kMaxCount, kMaxCount, 5.0f, 5.0f};
    const PlotRange position = PositionRangeOf(equal);
    EXPECT_EQ(position.minimum, kMaxCount);
    // 2147483647 + 1, which a double holds exactly.
    EXPECT_EQ(position.maximum, 2147483648.0);
    const PlotRange velocity = VelocityRangeOf(equal);
    EXPECT_EQ(velocity.minimum, 5.0);
    EXPECT_EQ(velocity.maximum, 6.0);
    // The initial range -0.0 ... 0.0 is empty too.
    EXPECT_EQ(VelocityRangeOf({0, 1, -0.0f, 0.0f}).maximum, 1.0);

    // Ends that already differ pass through unchanged.
    const PositionRanges apart{-3, 7, -2.5f, 2.5f};
    EXPECT_EQ(PositionRangeOf(apart).maximum, 7.0);
    EXPECT_EQ(VelocityRangeOf(apart).maximum, 2.5);
}

// A velocity range so large that one more unit is lost in rounding stays empty: its values get
// no pixel rather than a division by zero.
TEST(PositionPlotPixelsTest, AVelocityRangeTooLargeToWidenPlacesNothing) {
    // Doubles near 1e30 lie about 1.4e14 apart, so adding 1 changes nothing and the ends stay
    // equal.
    const PlotRange range = VelocityRangeOf({0, 1, 1e30f, 1e30f});
    EXPECT_EQ(range.minimum, range.maximum);
    EXPECT_EQ(ValueY(1e30, range, 320), std::nullopt);
}

}  // namespace
}  // namespace korvalin
