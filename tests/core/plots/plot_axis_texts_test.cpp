/*
 * Compares the five label texts of a plot axis with literal strings, so that both the numbers and
 * their formatting are pinned. Positions and velocities go through a UnitState that turns counts
 * into display units, while times are printed as given. The position table sends each range
 * through two functions that share the conversion and differ in the format alone.
 */
#include "core/plots/plot_axis_texts.h"

#include <gtest/gtest.h>

namespace korvalin {
namespace {

UnitState Units(float countsScale, float unitsPerStep) {
    UnitState units;
    units.countsScale = countsScale;
    units.unitsPerStep = unitsPerStep;
    return units;
}

struct PositionAxisCase {
    const char* what;
    std::int32_t minimum;
    std::int32_t maximum;
    UnitState units;
    AxisTexts strength;  // the strength plot's position axis, general format
    AxisTexts position;  // the position plot's position axis, 3 decimals
};

TEST(PlotAxisTextsTest, PositionAxesShowTheRangeInDisplayUnits) {
    const PositionAxisCase cases[] = {
        {"half a unit per count",
         0,
         1000,
         Units(1.0f, 0.5f),
         {"0", "125", "250", "375", "500"},
         {"0.000", "125.000", "250.000", "375.000", "500.000"}},
        {"the ends are whole steps",
         0,
         1003,
         Units(0.25f, 2.0f),
         {"0", "125", "250", "375", "500"},
         {"0.000", "125.000", "250.000", "375.000", "500.000"}},
        {"negative ends",
         -1050,
         -949,
         Units(1.0f, 1.0f),
         {"-1050", "-1024.75", "-999.5", "-974.25", "-949"},
         {"-1050.000", "-1024.750", "-999.500", "-974.250", "-949.000"}},
        {"seven digits, then scientific with three exponent digits",
         0,
         20000000,
         Units(1.0f, 1.0f),
         {"0", "5000000", "1E007", "1.5E007", "2E007"},
         {"0.000", "5000000.000", "10000000.000", "15000000.000", "20000000.000"}},
    };
    for (const PositionAxisCase& c : cases) {
        EXPECT_EQ(PositionAxisTexts(c.minimum, c.maximum, c.units), c.strength) << c.what;
        EXPECT_EQ(PositionPlotAxisTexts(c.minimum, c.maximum, c.units), c.position) << c.what;
    }
}

TEST(PlotAxisTextsTest, TimeAxisShowsTheWindowWithOneDecimal) {
    EXPECT_EQ(TimeAxisTexts(10.0f, 20.0f), (AxisTexts{"10.0", "12.5", "15.0", "17.5", "20.0"}));
    EXPECT_EQ(TimeAxisTexts(0.0f, 70.0f), (AxisTexts{"0.0", "17.5", "35.0", "52.5", "70.0"}));
}

// Velocities are scaled by both factors without the rounding to whole steps.
TEST(PlotAxisTextsTest, VelocityAxisShowsUnitsPerSecondWithTwoDecimals) {
    EXPECT_EQ(VelocityAxisTexts(-100.0f, 100.0f, Units(1.0f, 0.001f)),
              (AxisTexts{"-0.10", "-0.05", "0.00", "0.05", "0.10"}));
    // 3 * 0.5 * 1.0 is 1.5, where a cut to whole steps would end the axis at 1.00. The ties 0.375
    // and 1.125 round away from zero, to 0.38 and 1.13.
    EXPECT_EQ(VelocityAxisTexts(0.0f, 3.0f, Units(0.5f, 1.0f)),
              (AxisTexts{"0.00", "0.38", "0.75", "1.13", "1.50"}));
}

}  // namespace
}  // namespace korvalin
