#pragma once
// The value labels of the signal strength and position plots: five texts per axis, from the
// axis minimum to its maximum in quarters (left to right, or bottom to top).

#include <array>
#include <cstdint>
#include <string>

#include "core/settings/units.h"

namespace korvalin {

using AxisTexts = std::array<std::string, 5>;

// The strength plot's position axis: both ends in display units (whole steps, float32), general
// format with 7 significant digits and at least 3 exponent digits.
AxisTexts PositionAxisTexts(std::int32_t minimum, std::int32_t maximum, const UnitState& units);

// The position plot's time axis: fixed format, precision 9, one decimal.
AxisTexts TimeAxisTexts(float windowStart, float windowEnd);

// The position plot's position axis: as the strength plot's ends, fixed format, precision 8,
// 3 decimals.
AxisTexts PositionPlotAxisTexts(std::int32_t minimum, std::int32_t maximum, const UnitState& units);

// The position plot's velocity axis: each end times countsScale and unitsPerStep (each product
// float32, no rounding to whole steps), fixed format, precision 4, 2 decimals.
AxisTexts VelocityAxisTexts(float minimum, float maximum, const UnitState& units);

}  // namespace korvalin
