/*
 * Checks how a stream point becomes a dot on the plot, from its pre-processed pair and from its
 * magnitude and angle. A signal s lands at floor((s + 0.5) * width), so 0 is the centre, and one
 * width serves both coordinates. The type code matters to the processed dot, where it sets how
 * many bits of the angle word count. A coordinate that int32 cannot hold gives no pixel.
 */
#include "core/views/encoder_signal/signal_plot_pixels.h"

#include <gtest/gtest.h>

#include <limits>

namespace korvalin {
namespace {

constexpr std::uint8_t kWideAngle = 1;    // type codes 1 to 6: 10-bit angle
constexpr std::uint8_t kNarrowAngle = 0;  // any other code: 8-bit angle

struct DotCase {
    const char* what;
    SignalPoint point;
    std::uint8_t typeCode;
    std::int32_t width;
    std::optional<Pixel> preProcessed;
    std::optional<Pixel> processed;
};

TEST(SignalPlotPixelsTest, DotsLandWhereTheScaleSays) {
    // Pre-processed words are signed 10-bit values over 1024: 0x3FF is -1, and (-1 / 1024 + 0.5) *
    // 400 = 199.6 is floored to 199. Higher bits are kept, so 0xFFF becomes 4095 - 1024 = 3071 and
    // lands at 2239 for width 640. The angle is a fraction of a turn: 0x100 of 1024 is a quarter,
    // as is 0x40 of 256. Pixel y grows downwards.
    const DotCase cases[] = {
        {"-512 is the top left corner",
         {0x200, 0x200, 0, 0},
         kWideAngle,
         400,
         Pixel{0, 0},
         Pixel{200, 200}},
        {"0 is the centre", {0, 0, 0, 0}, kWideAngle, 320, Pixel{160, 160}, Pixel{160, 160}},
        {"511 is the last pixel",
         {0x1FF, 0x1FF, 0, 0},
         kWideAngle,
         500,
         Pixel{499, 499},
         Pixel{250, 250}},
        {"-1 is just left of the centre",
         {0x3FF, 0x3FF, 0, 0},
         kWideAngle,
         400,
         Pixel{199, 199},
         Pixel{200, 200}},
        {"magnitude 842 at angle 0 is the last column",
         {0, 0, 842, 0},
         kWideAngle,
         400,
         Pixel{200, 200},
         Pixel{399, 200}},
        {"magnitude 843 falls outside",
         {0, 0, 843, 0},
         kWideAngle,
         400,
         Pixel{200, 200},
         Pixel{400, 200}},
        {"a quarter turn lies straight below the centre",
         {0, 0, 842, 0x100},
         kWideAngle,
         400,
         Pixel{200, 200},
         Pixel{200, 399}},
        {"an 8-bit angle field masks the same word to 0",
         {0, 0, 842, 0x100},
         kNarrowAngle,
         400,
         Pixel{200, 200},
         Pixel{399, 200}},
        {"an 8-bit quarter turn",
         {0, 0, 842, 0x40},
         kNarrowAngle,
         400,
         Pixel{200, 200},
         Pixel{200, 399}},
        {"type code 6 has the wide angle",
         {0, 0, 842, 0x200},
         6,
         400,
         Pixel{200, 200},
         Pixel{0, 200}},
        {"type code 7 has the narrow angle",
         {0, 0, 842, 0x200},
         7,
         400,
         Pixel{200, 200},
         Pixel{399, 200}},
        {"bit 10 of the magnitude is not part of it",
         {0, 0, 842 | 0x400, 0},
         kWideAngle,
         400,
         Pixel{200, 200},
         Pixel{399, 200}},
        {"12-bit words reach far outside",
         {0xFFF, 0x0E00, 0, 0},
         kWideAngle,
         640,
         Pixel{2239, 1920},
         Pixel{320, 320}},
        {"a negative word is no trouble",
         {-32768, -1, 0, -1},
         kWideAngle,
         400,
         Pixel{-12600, -201},
         Pixel{200, 200}},
    };
    // Both dots are checked in every case, so a point with magnitude 0 must also give a processed
    // dot at the centre.
    for (const DotCase& c : cases) {
        EXPECT_EQ(PreProcessedDot(c.point, c.width), c.preProcessed) << c.what;
        EXPECT_EQ(ProcessedDot(c.point, c.typeCode, c.width), c.processed) << c.what;
    }
}

// A width whose product with the signal leaves int32 gives no pixel rather than a wrapped one.
TEST(SignalPlotPixelsTest, ACoordinateBeyondInt32IsNoPixel) {
    constexpr std::int32_t kHuge = std::numeric_limits<std::int32_t>::max();
    // (3.0 + 0.5) * 2147483647 is about 7.5e9, and -3.0 gives about -5.4e9, so both lie beyond
    // int32.
    EXPECT_EQ(SignalPixel(3.0f, kHuge), std::nullopt);
    EXPECT_EQ(SignalPixel(-3.0f, kHuge), std::nullopt);
    EXPECT_EQ(SignalPixel(std::numeric_limits<float>::quiet_NaN(), 400), std::nullopt);
    // The y word 0 alone would fit, at half the width, but one coordinate without a pixel drops
    // the whole dot.
    EXPECT_EQ(PreProcessedDot({0x0DFF, 0, 0, 0}, kHuge), std::nullopt);
    EXPECT_EQ(SignalPixel(0.25f, 400), 300);
}

}  // namespace
}  // namespace korvalin
