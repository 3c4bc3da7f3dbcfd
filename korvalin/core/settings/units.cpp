/*
 * Turns the unit choice in the settings and the interpolation depth reported by the electronics
 * into the two factors of a position display, unitsPerStep and countsScale. Three constant tables,
 * one per encoder type, hold the arithmetic and the number format of each unit. UpdateResolution
 * is the entry point: it computes a factor first and stores it only if the inputs gave a usable
 * one, so state keeps its last good values otherwise. ResolutionText then formats whatever state
 * holds.
 */
#include "core/settings/units.h"

#include <array>
#include <cstdint>
#include <optional>

#include "core/text/concat.h"
#include "core/text/number_format.h"

namespace korvalin {
namespace {

// The circle constants are these 15-digit values, not full-precision 2 pi, so that the
// resolution texts match those the users know.
constexpr double kMicroradiansPerTurn = 6283185.30717958;
constexpr double kRadiansPerTurn = 6.28318530717958;
constexpr double kMillimetresPerInch = 25.4;

// The row index is the stored unittype, so reordering rows changes the meaning of saved settings.
// The factors take a pitch in microns: for mils, pitch 20 and N = 4 give 20 * 1000 / (4 * 1000 *
// 25.4), about 0.19685.
constexpr std::array<UnitDefinition, 6> kLinearUnits{{
    {"nanometers", 1000.0, 1, false, 2, 2, 9},
    {"microns", 1.0, 1, false, 5, 5, 6},
    {"mm", 1.0, 1000, false, 8, 8, 9},
    {"microinches", 1000000.0, 1000, true, 4, 4, 8},
    {"mils", 1000.0, 1000, true, 7, 7, 9},
    {"inches", 1.0, 1000, true, 10, 10, 11},
}};

// The numerator is the number of units in one full turn, for example 360 * 3600 = 1296000 arcsec.
// The denominator and perInch columns are fillers here.
constexpr std::array<UnitDefinition, 5> kRotaryUnits{{
    {"microrads", kMicroradiansPerTurn, 1, false, 3, 3, 6},
    {"radians", kRadiansPerTurn, 1, false, 9, 9, 10},
    {"arcsec", 1296000.0, 1, false, 5, 5, 8},
    {"arcmin", 21600.0, 1, false, 6, 6, 8},
    {"deg", 360.0, 1, false, 8, 8, 9},
}};

constexpr std::array<UnitDefinition, 1> kCountUnits{{
    {"counts", 1.0, 1, false, 0, 1, 2},
}};

// The quotients are taken in extended precision and only the result is rounded to float.
float LinearUnitsPerStep(const UnitDefinition& unit, float pitch, std::int64_t n) {
    // n is 64-bit, so this integer product is formed in 64 bits before it is converted. It must
    // not be zero; UpdateResolution lets only n >= 1 through.
    long double denominator = static_cast<long double>(n * unit.denominator);
    if (unit.perInch) {
        denominator *= static_cast<long double>(kMillimetresPerInch);
    }
    return static_cast<float>(static_cast<long double>(pitch) *
                              static_cast<long double>(unit.numerator) / denominator);
}

// The caller rules out a zero step count. With 40000 steps per turn, deg gives 360 / 40000 =
// 0.009.
float RotaryUnitsPerStep(const UnitDefinition& unit, std::int64_t stepsPerTurn) {
    return static_cast<float>(static_cast<long double>(unit.numerator) /
                              static_cast<long double>(stepsPerTurn));
}

const UnitDefinition* FindUnit(std::int32_t encodertype, std::int32_t unittype) {
    const auto table = UnitTable(encodertype);
    // The negative test comes first because the cast would turn -1 into a huge index. An unknown
    // encoder type has an empty table, so every index ends here.
    if (unittype < 0 || static_cast<std::size_t>(unittype) >= table.size()) {
        return nullptr;
    }
    return &table[static_cast<std::size_t>(unittype)];
}

// unitsPerStep for the settings' choice, or nothing when the choice or the step count is unusable.
std::optional<float> UnitsPerStep(const Settings& settings, std::int64_t n) {
    switch (static_cast<EncoderUnitType>(settings.encodertype)) {
        case EncoderUnitType::Linear: {
            const UnitDefinition* unit = FindUnit(settings.encodertype, settings.unittype);
            return unit ? std::optional(LinearUnitsPerStep(*unit, settings.gratingpitch, n))
                        : std::nullopt;
        }
        case EncoderUnitType::Rotary: {
            const UnitDefinition* unit = FindUnit(settings.encodertype, settings.unittype);
            // 64-bit so that large custom gratings do not wrap around.
            const std::int64_t stepsPerTurn = n * settings.currentCpr / 4;
            // The division by 4 truncates, so a product of 1 to 3 becomes zero and is rejected
            // here with the negative ones. For 40000 CPR and n = 4 the count is 160000 / 4 =
            // 40000.
            if (unit == nullptr || stepsPerTurn <= 0) {
                return std::nullopt;
            }
            return RotaryUnitsPerStep(*unit, stepsPerTurn);
        }
        case EncoderUnitType::Counts:
            return 1.0f;
    }
    return std::nullopt;
}

const UnitDefinition& UnitForFormats(const Settings& settings) {
    if (settings.encodertype == static_cast<std::int32_t>(EncoderUnitType::Counts)) {
        return kCountUnits[0];  // whatever unittype holds
    }
    // Dereferenced without a test: call this only after UnitsPerStep has returned a value for the
    // same settings.
    return *FindUnit(settings.encodertype, settings.unittype);
}

// Type code 1 divides by 1024 although its interpolation limit is 256.
std::optional<float> CountsScale(const InterpolationInputs& inputs, std::int64_t n) {
    constexpr std::int32_t kTypeCodeScaledBy1024 = 1;
    const std::int64_t divisor =
        inputs.typeCode == kTypeCodeScaledBy1024 ? 1024 : inputs.maxInterpolation;
    // A limit of zero means that none is known yet. With n = 256, a limit of 256 gives the scale
    // 1.0, while type code 1 gives 256 / 1024 = 0.25.
    if (divisor <= 0) {
        return std::nullopt;
    }
    return static_cast<float>(static_cast<double>(n) / static_cast<double>(divisor));
}

}  // namespace

std::span<const UnitDefinition> UnitTable(std::int32_t encodertype) {
    switch (static_cast<EncoderUnitType>(encodertype)) {
        case EncoderUnitType::Linear:
            return kLinearUnits;
        case EncoderUnitType::Rotary:
            return kRotaryUnits;
        case EncoderUnitType::Counts:
            return kCountUnits;
    }
    return {};
}

std::string UpdateResolution(Settings& settings, UnitState& state,
                             const InterpolationInputs& inputs) {
    // Widened before the addition, so the largest 32-bit depth does not overflow. A depth of -1
    // gives 0 and skips both updates.
    const std::int64_t n = static_cast<std::int64_t>(inputs.interpDepth) + 1;
    if (n >= 1) {
        // The factor and its formats change together or not at all. countsScale is decided
        // separately below, so it can still change when the unit choice is unusable.
        if (const auto unitsPerStep = UnitsPerStep(settings, n)) {
            const UnitDefinition& unit = UnitForFormats(settings);
            state.unitsPerStep = *unitsPerStep;
            state.resolutionDecimals = unit.resolutionDecimals;
            state.resolutionPrecision = unit.resolutionPrecision;
            settings.positionDecimals = unit.positionDecimals;
        }
        if (const auto countsScale = CountsScale(inputs, n)) {
            state.countsScale = *countsScale;
        }
    }
    return ResolutionText(state, settings.units);
}

std::string ResolutionText(const UnitState& state, std::string_view units) {
    return Concat(
        {" ", FormatFixed(state.unitsPerStep, state.resolutionPrecision, state.resolutionDecimals),
         " ", units});
}

}  // namespace korvalin
