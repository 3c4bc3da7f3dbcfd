// The choice prompts of the setting commands: the lists by model, the item preselected for a
// register value, and the register code each item writes.
#include "core/commands/setting_choices.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace korvalin {
namespace {

constexpr int kChoicesVelaC = 1;
constexpr int kOrlaC = 2;
constexpr int kOrlaCn = 3;
constexpr int kVelaX = 4;
constexpr int kChoicesOrlaX = 5;
constexpr int kChoicesOrlaXn = 6;

// Item i of a model's list writes codes[i]; a register holding code c preselects items[c].
struct FamilyCase {
    // Type codes that share one list.
    std::vector<int> types;
    std::vector<std::int32_t> codes;
    // Empty where a code has no item, so that nothing is preselected.
    std::vector<std::optional<int>> itemOfCode;  // for the low four bits 0 to 15
    std::string caption;
    std::string firstItem;
};

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. In the second family the codes are not in item order: item 0 writes 6 and item 6
// writes 0. Its codes 8 to 15 preselect item 0, so confirming the prompt then writes 6 and not the
// code that was held. The third family has no items for codes 3 and 4, so its item 3 writes 5.
const std::vector<FamilyCase>& Families() {
    constexpr std::optional<int> kNone = std::nullopt;
    static const std::vector<FamilyCase> families{
        {{0, kChoicesVelaC, kOrlaC},
         {0, 1, 2, 3, 4, 5},
         {0, 1, 2, 3, 4, 5, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone},
         "Choose New Maximum Output Frequency",
         "7.2 MHz   - 28.8 Million quad states/sec (setting 1)"},
        {{kVelaX, kChoicesOrlaX},
         {6, 7, 2, 3, 4, 5, 0, 1},
         {6, 7, 2, 3, 4, 5, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0},
         "Choose New Maximum Output Frequency",
         "12.5 MHz  - 50.0 Million quad states/sec (setting 1)"},
        {{kOrlaCn, kChoicesOrlaXn},
         {0, 1, 2, 5, 6},
         {0, 1, 2, kNone, kNone, 3, 4, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone,
          kNone},
         "Choose Index Mode of Operation",
         "No changes made to position word at index"},
    };
    return families;
}

TEST(StateFreqChoices, ItemsAndCodesBothWaysForEveryModel) {
    for (const FamilyCase& family : Families()) {
        for (const int type : family.types) {
            const ChoicePrompt prompt = StateFreqPrompt(type, 0);
            EXPECT_EQ(prompt.caption, family.caption) << "type " << type;
            // A wrong size ends the test here, before the first item of a possibly empty list is
            // read and before items are matched with codes.
            ASSERT_EQ(prompt.items.size(), family.codes.size()) << "type " << type;
            EXPECT_EQ(prompt.items.front(), family.firstItem) << "type " << type;
            for (std::size_t i = 0; i < family.codes.size(); ++i) {
                EXPECT_EQ(StateFreqCodeOf(type, static_cast<int>(i)), family.codes[i])
                    << "type " << type << " item " << i;
            }
            // The item is asked for in two ways, directly and through the prompt, and both must
            // agree for the sixteen values of the low four bits.
            for (std::int32_t code = 0; code < 16; ++code) {
                EXPECT_EQ(StateFreqItemOf(type, code), family.itemOfCode[std::size_t(code)])
                    << "type " << type << " code " << code;
                EXPECT_EQ(StateFreqPrompt(type, code).selected,
                          family.itemOfCode[std::size_t(code)])
                    << "type " << type << " code " << code;
            }
        }
    }
}

// No item chosen, or an index the list does not have, writes nothing: never the index -1 as a
// register code (0xFF in the low byte).
TEST(StateFreqChoices, AnItemOutsideTheListHasNoCode) {
    for (const int type :
         {0, kChoicesVelaC, kOrlaC, kOrlaCn, kVelaX, kChoicesOrlaX, kChoicesOrlaXn}) {
        EXPECT_EQ(StateFreqCodeOf(type, -1), std::nullopt) << "type " << type;
        // The size of the list is the first index past its end: 6, 8 or 5, depending on the model.
        EXPECT_EQ(StateFreqCodeOf(type, int(StateFreqPrompt(type, 0).items.size())), std::nullopt)
            << "type " << type;
    }
}

// Item number, setting number and code are three different things here: item 0 is setting 1 and
// has code 6, while item 6 is setting 7 and has code 0. Using the item number as the code would
// write the wrong frequency.
TEST(StateFreqChoices, EightStepSettingSevenIsCodeZeroAndCodeSixIsSettingOne) {
    const ChoicePrompt prompt = StateFreqPrompt(kChoicesOrlaX, 6);
    EXPECT_EQ(prompt.items[6], "6.25 MHz  - 25.0 Million quad states/sec (setting 7)");
    EXPECT_EQ(StateFreqCodeOf(kChoicesOrlaX, 6), 0);
    EXPECT_EQ(prompt.selected, 0);
    EXPECT_EQ(prompt.items[0], "12.5 MHz  - 50.0 Million quad states/sec (setting 1)");
}

// The adaptive bit and the upper bits leave the choice alone.
TEST(StateFreqChoices, OnlyTheLowFourBitsSelect) {
    // 0x13 has the low bits 3, which is item 3. 0xF5 has the low bits 5, which is also item 3,
    // because the index mode list leaves out codes 3 and 4.
    EXPECT_EQ(StateFreqItemOf(kChoicesVelaC, 0x13), 3);
    EXPECT_EQ(StateFreqItemOf(kChoicesOrlaXn, 0xF5), 3);
}

// The same prompt function serves both kinds of model, so the warning has to name the setting that
// the chosen item will change.
TEST(StateFreqChoices, Warnings) {
    EXPECT_EQ(StateFreqPrompt(kOrlaC, 0).warning,
              "Warning:  Changing the output frequency while operating in closed loop control is "
              "not recommended.");
    EXPECT_EQ(StateFreqPrompt(kOrlaCn, 0).warning,
              "Warning:  Changing the index mode while operating in closed loop control is not "
              "recommended.");
}

TEST(AdaptiveCorrectionChoice, SelectsTheItemAskedForAndMapsBothItems) {
    const ChoicePrompt on = AdaptiveCorrectionPrompt(true);
    EXPECT_EQ(on.caption, "Choose Correction Algorithm Adaptation Setting");
    EXPECT_EQ(on.items, (std::vector<std::string>{"Enable Adaptive Gain/Offset Correction",
                                                  "Disable Adaptive Gain/Offset Correction"}));
    EXPECT_EQ(on.selected, 0);
    EXPECT_EQ(AdaptiveCorrectionPrompt(false).selected, 1);
    EXPECT_EQ(AdaptiveCorrectionOf(0), true);
    EXPECT_EQ(AdaptiveCorrectionOf(1), false);
    EXPECT_EQ(AdaptiveCorrectionOf(-1), std::nullopt);
    EXPECT_EQ(AdaptiveCorrectionOf(2), std::nullopt);
}

// The prompt takes no present state, unlike the one for adaptive correction. Confirming it without
// a choice therefore turns the write buttons off, even if they were on.
TEST(EngineeringWriteChoice, AlwaysPreselectsDisabling) {
    const ChoicePrompt prompt = EngineeringWritePrompt();
    EXPECT_EQ(prompt.caption, "Engineering Display Settings");
    EXPECT_EQ(prompt.items, (std::vector<std::string>{"Enable Engineering Write Buttons",
                                                      "Disable Engineering Write Buttons"}));
    EXPECT_EQ(prompt.selected, 1);
    EXPECT_EQ(EngineeringWritesOf(0), true);
    EXPECT_EQ(EngineeringWritesOf(1), false);
    EXPECT_EQ(EngineeringWritesOf(-1), std::nullopt);
}

}  // namespace
}  // namespace korvalin
