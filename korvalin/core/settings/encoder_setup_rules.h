#pragma once
// The rules of the units dialog that need no widgets: which entries it selects for the stored
// settings, the check of a custom grating and its name, and the removal of the custom gratings.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "core/settings/settings.h"

namespace korvalin {

inline constexpr std::string_view kEmptyGratingFieldText =
    "Values must be input for all custom grating fields";

// The entries the dialog selects. A hand-edited settings file may hold any index: an unknown
// encoder type shows as "Encoder Counts", a unit beyond the list as its last unit, a grating
// outside the list as the first one.
struct SetupSelection {
    std::int32_t encodertype;
    std::int32_t unittype;
    std::int32_t gratingindex;

    bool operator==(const SetupSelection&) const = default;
};
SetupSelection ValidSetupSelection(const Settings& settings);

// The unit of `encodertype`'s list that a stored unit index selects: the last entry when the list
// is shorter, the first for a negative index.
std::int32_t UnitIndexFor(std::int32_t encodertype, std::int32_t unittype);

struct CustomGrating {
    std::uint32_t countsPerRevolution;
    // " 25.4mm - 20,000 CPR at x4 interp"
    std::string name;

    bool operator==(const CustomGrating&) const = default;
};

// Checks both fields before anything changes: both filled, room in the table, the size one
// line (the grating file holds one name per line), the counts a whole number above 0. Returns
// the grating, or the message that says why it cannot be added.
std::variant<CustomGrating, std::string> CheckCustomGrating(std::string_view sizeText,
                                                            std::string_view cprText,
                                                            std::int32_t numgratings);

// Back to the standard gratings. A selected custom grating no longer exists: the selection goes
// to the first grating, so the saved file stays one the reader accepts.
void RemoveCustomGratings(Settings& settings);

}  // namespace korvalin
