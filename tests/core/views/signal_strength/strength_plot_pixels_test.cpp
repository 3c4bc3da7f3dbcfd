/*
 * Checks how one sample is placed in the plot box: its height comes from two signal words, its
 * column from where the position lies in the range. Both tests walk a table and print the case's
 * text on a mismatch. The expected numbers pin truncation rather than rounding.
 */
#include "core/views/signal_strength/strength_plot_pixels.h"

#include <gtest/gtest.h>

#include <limits>

namespace korvalin {
namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// A/D words of a signed reading, as the registers give them.
constexpr std::int32_t Word(std::int32_t reading) {
    // Keeps the low 10 bits, so a negative reading becomes its two's complement word: -512 gives
    // 512, -181 gives 843.
    return reading & 0x3FF;
}

struct HeightCase {
    const char* what;
    std::int32_t xAD;
    std::int32_t yAD;
    std::int32_t boxHeight;
    std::int32_t height;
};

// Both readings combine as a vector length over 512: 3 and 4 give 5 / 512 * 500 = 4.88, cut to 4.
TEST(StrengthPlotPixelsTest, HeightIsThePercentOfFullScale) {
    const HeightCase cases[] = {
        {"no signal: the bottom edge", 0, 0, 320, 0},
        {"full scale: the top edge", Word(-512), 0, 320, 320},
        {"beyond full scale stops at the top", Word(-512), Word(-512), 400, 400},
        {"half scale", Word(256), 0, 320, 160},
        {"half scale from both signals", Word(-181), Word(181), 500, 249},
        {"a small signal", Word(3), Word(4), 500, 4},
        {"words of any 32-bit value", kMin, kMax, 320, 320},
    };
    for (const HeightCase& c : cases) {
        EXPECT_EQ(StrengthHeight(c.xAD, c.yAD, c.boxHeight), c.height) << c.what;
    }
}

struct XCase {
    const char* what;
    std::int32_t position;
    std::int32_t minimum;
    std::int32_t maximum;
    std::int32_t boxWidth;
    std::optional<std::int32_t> x;
};

// The offset from the minimum is scaled by width over range: -10 in 0..1000 gives -10 * 400 / 1000
// = -4, kept although it is outside the box. A column too large for int32, such as kMax * 640,
// comes back empty, as does a range of zero width.
TEST(StrengthPlotPixelsTest, PositionIsPlacedInsideTheRange) {
    const XCase cases[] = {
        {"the minimum is the first column", 949, 949, 1050, 500, 0},
        {"the maximum lies just outside the last column", 1050, 949, 1050, 500, 500},
        {"the middle", 500, 0, 1000, 400, 200},
        {"truncated toward zero", -1, 0, 1000, 400, 0},
        {"left of the range", -10, 0, 1000, 400, -4},
        {"the whole int32 range", 0, kMin, kMax, 640, 320},
        {"int32 ends whose difference overflows 32 bits", kMax, kMin, kMax, 640, 640},
        {"far outside a narrow manual range", kMax, 0, 1, 640, std::nullopt},
        {"far outside the other way", kMin, 0, 1, 640, std::nullopt},
        {"an empty range", 5, 5, 5, 400, std::nullopt},
    };
    for (const XCase& c : cases) {
        EXPECT_EQ(StrengthX(c.position, c.minimum, c.maximum, c.boxWidth), c.x) << c.what;
    }
}

}  // namespace
}  // namespace korvalin
