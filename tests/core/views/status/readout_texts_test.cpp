#include "core/views/status/readout_texts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace korvalin {
namespace {

struct PositionCase {
    const char* name;
    std::int32_t position;
    float countsScale;
    float unitsPerStep;
    std::int32_t decimals;
    const char* separator;
    const char* expected;
};

class PositionTextTest : public testing::TestWithParam<PositionCase> {};

TEST_P(PositionTextTest, WholeStepsTimesUnitsPerStep) {
    const PositionCase& c = GetParam();
    const UnitState units{c.unitsPerStep, c.countsScale, 0, 0};
    EXPECT_EQ(PositionText(c.position, units, c.decimals, c.separator), c.expected);
}

// 20 um pitch at x4 on a 1024 electronics: 5000 nm per step, 256 counts per step.
constexpr float kX4Of1024 = 4.0f / 1024.0f;
// The inch factor of that grating, as float32: 0.00019685039296746254...
constexpr float kInchesPerStep = static_cast<float>(20.0 / (4 * 1000 * 25.4));

INSTANTIATE_TEST_SUITE_P(
    Table, PositionTextTest,
    testing::Values(
        PositionCase{"WholeSteps", 1024, kX4Of1024, 5000.0f, 2, ",", "20,000.00"},
        PositionCase{"PartStepIsDropped", 1023, kX4Of1024, 5000.0f, 2, ",", "15,000.00"},
        // floor, not truncation: one count below zero is a whole step below it.
        PositionCase{"BelowZeroRoundsDown", -1, kX4Of1024, 5000.0f, 2, ",", "-5,000.00"},
        PositionCase{"Zero", 0, kX4Of1024, 5000.0f, 2, ",", "0.00"},
        // 10 x 0.7f is 6.99999988...; rounded to float32 it is 7 before the floor.
        PositionCase{"ProductRoundedToFloatFirst", 10, 0.7f, 1.0f, 0, ",", "7"},
        PositionCase{"LargestCountRoundsToFloat", 2147483647, 1.0f, 1.0f, 0, ",", "2,147,483,648"},
        PositionCase{"TenDecimalsOfTheFloatFactor", 1024, kX4Of1024, kInchesPerStep, 10, ",",
                     "0.0007874016"},
        PositionCase{"NegativeDecimals", -768, kX4Of1024, kInchesPerStep, 10, ",", "-0.0005905512"},
        PositionCase{"OtherSeparator", 1024, kX4Of1024, 5000.0f, 2, ".", "20.000.00"},
        PositionCase{"NoFactorsYet", 123456, 0.0f, 0.0f, 0, ",", "0"}),
    [](const testing::TestParamInfo<PositionCase>& p) { return std::string(p.param.name); });

struct ElapsedCase {
    const char* name;
    float seconds;
    const char* expected;
};

class ElapsedTimeTextTest : public testing::TestWithParam<ElapsedCase> {};

TEST_P(ElapsedTimeTextTest, OneDecimalAtSixDigits) {
    EXPECT_EQ(ElapsedTimeText(GetParam().seconds), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ElapsedTimeTextTest,
    testing::Values(ElapsedCase{"Truncates", 12.34f, "12.3"}, ElapsedCase{"Zero", 0.0f, "0.0"},
                    ElapsedCase{"HalfRoundsAway", 0.25f, "0.3"},
                    // Six significant digits leave no room for the decimal here.
                    ElapsedCase{"PrecisionBeforeDecimals", 123456.78f, "123457.0"}),
    [](const testing::TestParamInfo<ElapsedCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace korvalin
