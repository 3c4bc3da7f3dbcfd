#pragma once
// The unit information a data file carries, and what a load does with it: positions of a file
// loaded without electronics are shown in the units they were saved in.

#include <string>

#include "core/settings/settings.h"
#include "core/settings/units.h"

namespace korvalin {

struct FileUnits {
    std::string unitText;  // e.g. "nanometers"
    float unitsPerStep = 0.0f;
    float countsScale = 0.0f;

    bool operator==(const FileUnits&) const = default;
};

// Decimals shown for positions in a file's units; the file does not say how many its unit has.
inline constexpr std::int32_t kFileUnitsPositionDecimals = 5;

// In demonstration mode: takes over the file's unit text and factors and shows positions with
// five decimals, returning true so the caller shows the unit text in UnitsBox. In live
// operation the present units stay and nothing changes. The resolution text is not rebuilt and
// nothing is saved.
bool ApplyFileUnits(const FileUnits& file, bool demoMode, Settings& settings, UnitState& state);

}  // namespace korvalin
