#pragma once
// The units model: from the grating, the chosen display unit and the electronics' interpolation
// to the factors every position display uses, and the resolution text.
//
// A raw position p is shown as floor(p * countsScale) * unitsPerStep with positionDecimals
// decimals; velocities the same without the rounding to whole steps.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/settings/settings.h"

namespace korvalin {

// One display unit. Linear: unitsPerStep = pitch * numerator / (N * denominator [* 25.4]).
// Rotary: unitsPerStep = numerator / C with C steps per revolution.
struct UnitDefinition {
    std::string_view name;
    double numerator;
    std::int32_t denominator;  // linear only
    bool perInch;              // linear only: the denominator carries the factor 25.4
    std::int32_t positionDecimals;
    std::int32_t resolutionDecimals;
    std::int32_t resolutionPrecision;  // significant digits of the resolution text
};

// The units offered for an encoder unit type, in unittype order; empty for an unknown type.
std::span<const UnitDefinition> UnitTable(std::int32_t encodertype);

// Recomputed by UpdateResolution; all zero until then. positionDecimals lives in Settings.
struct UnitState {
    float unitsPerStep = 0.0f;
    float countsScale = 0.0f;
    std::int32_t resolutionDecimals = 0;
    std::int32_t resolutionPrecision = 0;

    bool operator==(const UnitState&) const = default;
};

// What the electronics report, as the link and the main window hold them.
struct InterpolationInputs {
    std::int32_t interpDepth = 0;       // interpolation register: factor minus 1
    std::int32_t typeCode = 0;          // electronics type code
    std::int32_t maxInterpolation = 0;  // 256 or 1024 by type
};

// Sets state and settings.positionDecimals from the settings' unit choice and the inputs, and
// returns the resolution text, e.g. " 5000.00 nanometers". A unit choice outside the tables
// keeps the previous values, as do inputs that would divide by zero or go negative: a negative
// interpolation depth (a failed register read), a zero step count per revolution, or no
// interpolation limit yet. settings.units is not touched.
std::string UpdateResolution(Settings& settings, UnitState& state,
                             const InterpolationInputs& inputs);

// " " + unitsPerStep in fixed notation + " " + units.
std::string ResolutionText(const UnitState& state, std::string_view units);

}  // namespace korvalin
