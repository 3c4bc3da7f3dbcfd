#include "core/commands/setting_choices.h"

#include <array>
#include <span>

#include "core/electronics/electronics_type.h"

namespace korvalin {
namespace {

// The setting is read from the low four bits; 0x35, for example, counts as code 5.
constexpr std::int32_t kCodeBits = 0x0F;

// One item of a setting list: what the prompt shows and the register code it writes.
struct SettingItem {
    const char* text;
    std::int32_t code;
};

// Codes match the list positions here; codes 6 to 15 belong to no item.
constexpr std::array<SettingItem, 6> kSixStep{{
    {"7.2 MHz   - 28.8 Million quad states/sec (setting 1)", 0},
    {"3.6 MHz   - 14.4 Million quad states/sec (setting 2)", 1},
    {"1.8 MHz   -  7.2 Million quad states/sec (setting 3)", 2},
    {"900 kHz   -  3.6 Million quad states/sec (setting 4)", 3},
    {"450 kHz   -  1.8 Million quad states/sec (setting 5)", 4},
    {"225 kHz   -      900,000 quad states/sec (setting 6)", 5},
}};

// The two fastest settings lead the list but sit at codes 6 and 7.
constexpr std::array<SettingItem, 8> kEightStep{{
    {"12.5 MHz  - 50.0 Million quad states/sec (setting 1)", 6},
    {"4.167 MHz - 16.7 Million quad states/sec (setting 2)", 7},
    {"1.8 MHz   -  7.2 Million quad states/sec (setting 3)", 2},
    {"900 kHz   -  3.6 Million quad states/sec (setting 4)", 3},
    {"450 kHz   -  1.8 Million quad states/sec (setting 5)", 4},
    {"225 kHz   -      900,000 quad states/sec (setting 6)", 5},
    {"6.25 MHz  - 25.0 Million quad states/sec (setting 7)", 0},
    {"3.125 MHz - 12.5 Million quad states/sec (setting 8)", 1},
}};

// Codes 3 and 4 have no item, so position and code part ways from the fourth entry on, which
// carries 5.
constexpr std::array<SettingItem, 5> kIndexModes{{
    {"No changes made to position word at index", 0},
    {"Clear fringe counter on 1st encounter with index", 1},
    {"Clear fringe counter on every encounter with index", 2},
    {"Subtract index from position, clear fringe counter on 1st encounter", 5},
    {"Subtract index from position, clear fringe counter on every encounter", 6},
}};

// Eight-step codes 8 to 15 (bit 3 set) run at the fastest setting.
constexpr std::int32_t kEightStepFastestBit = 0x08;
// An index into kEightStep, not a code; it has to follow the fastest entry if the table is
// reordered.
constexpr int kEightStepFastestItem = 0;

constexpr const char* kFrequencyCaption = "Choose New Maximum Output Frequency";
constexpr const char* kFrequencyWarning =
    "Warning:  Changing the output frequency while operating in closed loop control is not "
    "recommended.";
constexpr const char* kIndexModeCaption = "Choose Index Mode of Operation";
constexpr const char* kIndexModeWarning =
    "Warning:  Changing the index mode while operating in closed loop control is not "
    "recommended.";

// These positions tie the item order in the on/off prompts to the meaning FirstOrSecond gives
// them.
constexpr int kFirstItem = 0;
constexpr int kSecondItem = 1;

// A type code without a known model falls back to the six-step list, so callers always have a list
// to work with.
SettingsFamily FamilyOf(int typeCode) {
    const std::optional<ElectronicsType> type = ElectronicsTypeOf(typeCode);
    return type ? type->family : SettingsFamily::SixStep;
}

// The span points into the constant tables, so it stays valid after the call.
std::span<const SettingItem> ItemsOf(SettingsFamily family) {
    switch (family) {
        case SettingsFamily::EightStep:
            return kEightStep;
        case SettingsFamily::IndexMode:
            return kIndexModes;
        case SettingsFamily::SixStep:
            break;
    }
    return kSixStep;
}

// Three results: true, false, or nothing for an index such as -1, so that no selection is not
// mistaken for switching off.
std::optional<bool> FirstOrSecond(int item) {
    if (item == kFirstItem) {
        return true;
    }
    if (item == kSecondItem) {
        return false;
    }
    return std::nullopt;
}

}  // namespace

ChoicePrompt StateFreqPrompt(int typeCode, std::int32_t stateFreq) {
    const SettingsFamily family = FamilyOf(typeCode);
    const bool indexMode = family == SettingsFamily::IndexMode;
    ChoicePrompt prompt;
    prompt.caption = indexMode ? kIndexModeCaption : kFrequencyCaption;
    prompt.warning = indexMode ? kIndexModeWarning : kFrequencyWarning;
    // Appended in table order, so the position the user picks can be passed to StateFreqCodeOf
    // unchanged.
    for (const SettingItem& item : ItemsOf(family)) {
        prompt.items.emplace_back(item.text);
    }
    prompt.selected = StateFreqItemOf(typeCode, stateFreq);
    return prompt;
}

// Gives the code, not the position: item 0 of the eight-step list gives 6, and item 3 of the index
// modes gives 5.
std::optional<std::int32_t> StateFreqCodeOf(int typeCode, int item) {
    const std::span<const SettingItem> items = ItemsOf(FamilyOf(typeCode));
    if (item < 0 || static_cast<std::size_t>(item) >= items.size()) {
        return std::nullopt;
    }
    return items[static_cast<std::size_t>(item)].code;
}

std::optional<int> StateFreqItemOf(int typeCode, std::int32_t stateFreq) {
    const SettingsFamily family = FamilyOf(typeCode);
    const std::int32_t code = stateFreq & kCodeBits;
    // Has to come before the search, since the eight-step table holds no code above 7. Code 11
    // selects item 0, and StateFreqCodeOf turns that item into 6, so the trip back does not
    // restore the register value.
    if (family == SettingsFamily::EightStep && (code & kEightStepFastestBit) != 0) {
        return kEightStepFastestItem;
    }
    // Codes are unique within each table, so the first match is the only one.
    const std::span<const SettingItem> items = ItemsOf(family);
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].code == code) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

ChoicePrompt AdaptiveCorrectionPrompt(bool enableSelected) {
    return {"Choose Correction Algorithm Adaptation Setting",
            "Warning:  Changing the correction method while operating in closed loop control is "
            "not recommended.",
            {"Enable Adaptive Gain/Offset Correction", "Disable Adaptive Gain/Offset Correction"},
            enableSelected ? kFirstItem : kSecondItem};
}

std::optional<bool> AdaptiveCorrectionOf(int item) {
    return FirstOrSecond(item);
}

// Takes no present state, unlike the adaptive prompt, so the preselected item does not show
// whether writing is enabled now.
ChoicePrompt EngineeringWritePrompt() {
    return {"Engineering Display Settings",
            "Warning:  Please review all Korvalin documentation before enabling writing in "
            "engineering mode.  Also verify that only valid data is being sent.  Remember all "
            "data sent is in hexadecimal",
            {"Enable Engineering Write Buttons", "Disable Engineering Write Buttons"},
            kSecondItem};
}

std::optional<bool> EngineeringWritesOf(int item) {
    return FirstOrSecond(item);
}

}  // namespace korvalin
