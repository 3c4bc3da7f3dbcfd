/*
 * Expands the built-in gratings into the counts table and the name list of a default Settings, in
 * the same order, so one index fits both; unused table slots stay zero.
 */
#include "core/settings/settings.h"

namespace korvalin {

std::array<std::uint32_t, kMaxGratings> StandardGratingTable() {
    std::array<std::uint32_t, kMaxGratings> table{};
    for (std::size_t i = 0; i < kStandardGratings.size(); ++i) {
        table[i] = kStandardGratings[i].countsPerRevolution;
    }
    return table;
}

std::vector<std::string> StandardGratingNames() {
    std::vector<std::string> names;
    for (const StandardGrating& grating : kStandardGratings) {
        names.emplace_back(grating.name);
    }
    return names;
}

}  // namespace korvalin
