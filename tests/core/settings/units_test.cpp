/*
 * Checks how interpolation depth, pitch or CPR, and the selected unit become the size of one step,
 * its decimals and the text shown. With N as the depth input plus one, a linear step is the pitch
 * divided by N, and a rotary step is one turn divided by C = N * CPR / 4. Encoder type 2 shows
 * plain counts, with a step of 1. UpdateResolution changes both records it is given: the position
 * decimals go to Settings, the factors to UnitState. The keep tests call it twice on the same pair
 * to show that unusable input leaves earlier values standing.
 */
#include "core/settings/units.h"

#include <gtest/gtest.h>

#include <string>

#include "core/text/number_format.h"

namespace korvalin {
namespace {

struct ResolutionCase {
    std::int32_t encodertype;
    std::int32_t unittype;
    const char* units;
    std::uint32_t currentCpr;
    InterpolationInputs inputs;
    const char* text;
    float unitsPerStep;
    std::int32_t positionDecimals;
    float countsScale;
};

class UpdateResolutionTest : public testing::TestWithParam<ResolutionCase> {};

TEST_P(UpdateResolutionTest, SetsFactorsAndText) {
    const ResolutionCase& c = GetParam();
    Settings settings;  // pitch 20 um
    settings.encodertype = c.encodertype;
    settings.unittype = c.unittype;
    settings.units = c.units;
    settings.currentCpr = c.currentCpr;
    UnitState state;
    EXPECT_EQ(UpdateResolution(settings, state, c.inputs), c.text);
    // The floats are compared exactly, so the expected values must be the same nearest floats that
    // the calculation yields.
    EXPECT_EQ(state.unitsPerStep, c.unitsPerStep);
    EXPECT_EQ(settings.positionDecimals, c.positionDecimals);
    EXPECT_EQ(state.countsScale, c.countsScale);
    EXPECT_EQ(settings.units, c.units);
}

// Depth 3 means N = 4, and 4 / 256 gives the countsScale of 0.015625 found in the rows that use
// it.
constexpr InterpolationInputs kX4Type0{3, 0, 256};

// The pitch of 20 microns divided by N = 4 gives 5 microns, and the rows are this one length in
// different units, for example 5 / 25.4 * 1000 = 196.8504 microinches. The number of decimals
// grows with the size of the unit, from 2 for nanometers to 10 for inches.
INSTANTIATE_TEST_SUITE_P(
    Linear, UpdateResolutionTest,
    testing::Values(
        ResolutionCase{0, 0, "nanometers", 10000, kX4Type0, " 5000.00 nanometers", 5000.0f, 2,
                       0.015625f},
        ResolutionCase{0, 1, "microns", 10000, kX4Type0, " 5.00000 microns", 5.0f, 5, 0.015625f},
        ResolutionCase{0, 2, "mm", 10000, kX4Type0, " 0.00500000 mm", 0.005f, 8, 0.015625f},
        ResolutionCase{0, 3, "microinches", 10000, kX4Type0, " 196.8504 microinches",
                       196.8503875732422f, 4, 0.015625f},
        ResolutionCase{0, 4, "mils", 10000, kX4Type0, " 0.1968504 mils", 0.19685038924217224f, 7,
                       0.015625f},
        ResolutionCase{0, 5, "inches", 10000, kX4Type0, " 0.0001968504 inches",
                       0.00019685039296746254f, 10, 0.015625f}));

// With N = 4 and 10000 CPR, C is 4 * 10000 / 4 = 10000 steps per turn, so a step is 360 / 10000 =
// 0.036 deg or 1296000 / 10000 = 129.6 arcsec. The float nearest to 129.6 is about 129.600006,
// which is why five decimals show 129.60001.
INSTANTIATE_TEST_SUITE_P(
    Rotary, UpdateResolutionTest,
    testing::Values(
        ResolutionCase{1, 0, "microrads", 10000, kX4Type0, " 628.319 microrads", 628.3185424804688f,
                       3, 0.015625f},
        ResolutionCase{1, 1, "radians", 10000, kX4Type0, " 0.000628319 radians",
                       0.00062831852119416f, 9, 0.015625f},
        ResolutionCase{1, 2, "arcsec", 10000, kX4Type0, " 129.60001 arcsec", 129.6f, 5, 0.015625f},
        ResolutionCase{1, 3, "arcmin", 10000, kX4Type0, " 2.160000 arcmin", 2.16f, 6, 0.015625f},
        ResolutionCase{1, 4, "deg", 10000, kX4Type0, " 0.03600000 deg", 0.036f, 8, 0.015625f},
        // C = N * cpr / 4 truncates: 5 * 10001 / 4 = 12501.
        ResolutionCase{1,
                       4,
                       "deg",
                       10001,
                       {4, 2, 1024},
                       " 0.02879770 deg",
                       360.0f / 12501.0f,
                       8,
                       5.0f / 1024.0f},
        // Large custom gratings must not wrap around in 32 bits (1024 * 4e9 / 4 = 1.024e12).
        ResolutionCase{1,
                       4,
                       "deg",
                       4000000000u,
                       {1023, 2, 1024},
                       " 0.00000000 deg",
                       static_cast<float>(360.0L / 1024000000000.0L),
                       8,
                       1.0f}));

// Counts ignore the unit index, so 9 is as good as 0 here. The scale is N divided by the limit,
// except for type code 1: depth 255 gives 256 / 256 = 1 with code 0, but 256 / 1024 = 0.25 with
// code 1. As code 1 does not divide by the limit, a limit of 0 does no harm in the last row.
INSTANTIATE_TEST_SUITE_P(
    CountsAndScale, UpdateResolutionTest,
    testing::Values(
        ResolutionCase{2, 0, "counts", 10000, kX4Type0, " 1.0 counts", 1.0f, 0, 0.015625f},
        ResolutionCase{2, 9, "counts", 10000, kX4Type0, " 1.0 counts", 1.0f, 0, 0.015625f},
        // Type code 1 divides by 1024 although its limit is 256.
        ResolutionCase{2, 0, "counts", 10000, {255, 1, 256}, " 1.0 counts", 1.0f, 0, 0.25f},
        ResolutionCase{2, 0, "counts", 10000, {255, 0, 256}, " 1.0 counts", 1.0f, 0, 1.0f},
        ResolutionCase{2, 0, "counts", 10000, {255, 4, 256}, " 1.0 counts", 1.0f, 0, 1.0f},
        ResolutionCase{2, 0, "counts", 10000, {255, 5, 1024}, " 1.0 counts", 1.0f, 0, 0.25f},
        ResolutionCase{2, 0, "counts", 10000, {3, 1, 0}, " 1.0 counts", 1.0f, 0, 4.0f / 1024.0f}));

TEST(UpdateResolution, CircleConstantsAreTheFifteenDigitValues) {
    Settings settings;
    settings.encodertype = 1;
    settings.unittype = 1;
    settings.units = "radians";
    settings.currentCpr = 10000;
    UnitState state;
    // Depth 255 gives N = 256 and C = 256 * 10000 / 4 = 640000. The result is so small that the
    // digits of the circle constant used decide which float comes out.
    UpdateResolution(settings, state, {255, 0, 256});
    EXPECT_EQ(state.unitsPerStep, static_cast<float>(6.28318530717958L / 640000.0L));
    EXPECT_EQ(FormatGeneral(state.unitsPerStep, 15), "9.81747689365875E-6");
}

// Inputs outside the tables, or that would divide by zero, keep the previous state; the text is
// rebuilt from it with the present unit name.
struct KeepCase {
    const char* what;
    std::int32_t encodertype;
    std::int32_t unittype;
    std::uint32_t currentCpr;
    InterpolationInputs inputs;
    // The scale depends on depth, type code and limit, not on the unit, so it is still updated
    // when the unit lookup fails.
    bool countsScaleChanges;
};

class UpdateResolutionKeepTest : public testing::TestWithParam<KeepCase> {};

TEST_P(UpdateResolutionKeepTest, KeepsThePreviousUnitState) {
    const KeepCase& c = GetParam();
    Settings settings;
    settings.encodertype = 0;
    settings.unittype = 1;
    UnitState state;
    UpdateResolution(settings, state, kX4Type0);  // 5 microns per step, 2 decimals
    // The copy is needed because the next call works on the same state.
    const UnitState before = state;

    settings.encodertype = c.encodertype;
    settings.unittype = c.unittype;
    settings.currentCpr = c.currentCpr;
    settings.units = "something";
    EXPECT_EQ(UpdateResolution(settings, state, c.inputs), " 5.00000 something") << c.what;
    EXPECT_EQ(state.unitsPerStep, before.unitsPerStep) << c.what;
    EXPECT_EQ(state.resolutionDecimals, before.resolutionDecimals) << c.what;
    EXPECT_EQ(state.resolutionPrecision, before.resolutionPrecision) << c.what;
    EXPECT_EQ(settings.positionDecimals, 5) << c.what;
    EXPECT_EQ(state.countsScale != before.countsScale, c.countsScaleChanges) << c.what;
}

// In the rows marked true the depth is usable: 7 gives 8 / 256 = 0.03125 in place of 0.015625,
// while the encoder type, unit or CPR rules out a new step size. A CPR of 0 would make C zero and
// divide by it. In the rows marked false the depth or the limit is itself unusable: -1 gives N =
// 0, -5 gives a negative N, and a limit of 0 would be the divisor.
INSTANTIATE_TEST_SUITE_P(
    Table, UpdateResolutionKeepTest,
    testing::Values(KeepCase{"linear unit 6", 0, 6, 10000, {7, 0, 256}, true},
                    KeepCase{"rotary unit 5", 1, 5, 10000, {7, 0, 256}, true},
                    KeepCase{"negative unit", 1, -1, 10000, {7, 0, 256}, true},
                    KeepCase{"encoder type 3", 3, 0, 10000, {7, 0, 256}, true},
                    KeepCase{"zero grating", 1, 4, 0, {7, 0, 256}, true},
                    KeepCase{"failed depth read", 0, 0, 10000, {-1, 0, 256}, false},
                    KeepCase{"negative depth", 0, 0, 10000, {-5, 0, 256}, false},
                    KeepCase{"no limit yet", 3, 0, 10000, {7, 0, 0}, false}));

// Settings store the unit as an index into these lists, so reordering the names would change what
// a saved index means.
TEST(UnitTable, OffersTheUnitNamesInIndexOrder) {
    std::vector<std::string> names;
    for (const auto& unit : UnitTable(0)) {
        names.emplace_back(unit.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"nanometers", "microns", "mm", "microinches", "mils",
                                               "inches"}));
    names.clear();
    for (const auto& unit : UnitTable(1)) {
        names.emplace_back(unit.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"microrads", "radians", "arcsec", "arcmin", "deg"}));
    // Counts has one entry, and an encoder type without a list yields an empty table, which
    // callers can loop over without a special case.
    EXPECT_EQ(UnitTable(2).size(), 1u);
    EXPECT_TRUE(UnitTable(3).empty());
}

}  // namespace
}  // namespace korvalin
