#pragma once
// The texts of the position and time readouts, shared by the status view and the plots.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/settings/units.h"

namespace korvalin {

// Whole position steps times the units per step: floor(position * countsScale), the product
// rounded to float32 before the floor, then times unitsPerStep. Both products are exact, so the
// value is the one the units model defines, with no rounding of our own.
double PositionInUnits(std::int32_t position, const UnitState& units);

// The position readout: PositionInUnits with `decimals` decimals, integer digits grouped.
// Its 20 significant digits are more than any position reaches with its decimals, so the
// decimals alone decide where the text is rounded.
std::string PositionText(std::int32_t position, const UnitState& units, std::int32_t decimals,
                         std::string_view thousandsSeparator = ",");

// Elapsed seconds with one decimal at 6 significant digits: 12.34 gives "12.3".
std::string ElapsedTimeText(float seconds);

}  // namespace korvalin
