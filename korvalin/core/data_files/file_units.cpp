/*
 * Overwrites the caller's settings and unit state in place, with the mode check ahead of the first
 * write.
 */
#include "core/data_files/file_units.h"

namespace korvalin {

bool ApplyFileUnits(const FileUnits& file, bool demoMode, Settings& settings, UnitState& state) {
    if (!demoMode) {
        return false;
    }
    settings.units = file.unitText;
    settings.positionDecimals = kFileUnitsPositionDecimals;
    state.unitsPerStep = file.unitsPerStep;
    state.countsScale = file.countsScale;
    return true;
}

}  // namespace korvalin
