/*
 * Brings stored dialog indexes into the range of their lists and checks a typed custom grating
 * before it is added. Only RemoveCustomGratings changes the settings; the other functions return a
 * result for the caller to use.
 */
#include "core/settings/encoder_setup_rules.h"

#include <algorithm>
#include <cstdint>

#include "core/settings/units.h"
#include "core/text/concat.h"
#include "core/text/number_format.h"
#include "core/text/number_parse.h"

namespace korvalin {
namespace {

constexpr std::string_view kCprRule = "Counts Per Rev (CPR) must be a whole number above 0.";

// For the text abc and the reason "not a number" this gives: "abc" is not a number. Then follows
// the general rule.
std::string CprMessage(std::string_view cprText, std::string_view what) {
    return Concat({"\"", cprText, "\" is ", what, ". ", kCprRule});
}

bool InTable(std::int32_t index, std::int32_t size) {
    return index >= 0 && index < size;
}

}  // namespace

std::int32_t UnitIndexFor(std::int32_t encodertype, std::int32_t unittype) {
    const auto units = static_cast<std::int32_t>(UnitTable(encodertype).size());
    // For an empty table the upper bound would be -1, below the lower one, which std::clamp does
    // not allow; the inner max keeps it at 0. With three units, index 7 gives 2.
    return std::clamp(unittype, 0, std::max(units - 1, 0));
}

SetupSelection ValidSetupSelection(const Settings& settings) {
    SetupSelection selection{settings.encodertype, settings.unittype, settings.gratingindex};
    // The type must be settled before the unit, because the unit index is clamped to the list of
    // that type.
    if (UnitTable(selection.encodertype).empty()) {
        selection.encodertype = static_cast<std::int32_t>(EncoderUnitType::Counts);
    }
    selection.unittype = UnitIndexFor(selection.encodertype, selection.unittype);
    const auto names = static_cast<std::int32_t>(settings.gratingNames.size());
    // The count and the name list may disagree, so the shorter one decides: with a count of 6 but
    // 5 names, index 5 falls back to 0.
    if (!InTable(selection.gratingindex, std::min(settings.numgratings, names))) {
        selection.gratingindex = 0;
    }
    return selection;
}

std::variant<CustomGrating, std::string> CheckCustomGrating(std::string_view sizeText,
                                                            std::string_view cprText,
                                                            std::int32_t numgratings) {
    if (sizeText.empty() || cprText.empty()) {
        return std::string(kEmptyGratingFieldText);
    }
    if (numgratings >= kMaxGratings) {
        return "No more gratings can be added: the list holds at most " +
               std::to_string(kMaxGratings) + " gratings.";
    }
    if (sizeText.find_first_of("\r\n") != std::string_view::npos) {
        return std::string("The grating size must be a single line of text.");
    }
    // Parsing as a real number first lets each mistake get its own message: 3000000000 is too
    // large, 12.5 is not whole. With ParseInt32 alone the two could not be told apart.
    const std::optional<double> number = ParseReal(cprText);
    if (!number) {
        return CprMessage(cprText, "not a number");
    }
    if (*number > static_cast<double>(INT32_MAX)) {
        return CprMessage(cprText, "too large");
    }
    const std::optional<std::int32_t> whole = ParseInt32(cprText);
    if (!whole) {
        return CprMessage(cprText, "not a whole number");
    }
    if (*whole <= 0) {
        return CprMessage(cprText, "not above 0");
    }
    std::string name =
        Concat({" ", sizeText, "mm - ", FormatNumber(*number, 8, 0), " CPR at x4 interp"});
    return CustomGrating{static_cast<std::uint32_t>(*whole), std::move(name)};
}

void RemoveCustomGratings(Settings& settings) {
    // The count is reset before the selection is tested against it. Entries of the counts table
    // beyond the new count stay in place but no longer belong to the list.
    settings.numgratings = static_cast<std::int32_t>(kStandardGratings.size());
    settings.gratingNames = StandardGratingNames();
    if (!InTable(settings.gratingindex, settings.numgratings)) {
        settings.gratingindex = 0;
    }
}

}  // namespace korvalin
