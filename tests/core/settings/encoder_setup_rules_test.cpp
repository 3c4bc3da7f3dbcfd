/*
 * Checks the rules that keep an encoder setup consistent, working on plain Settings values and
 * field texts. One group corrects a stored selection so that encoder type, unit and grating each
 * point at an existing entry. The other turns two typed fields into either a custom grating or a
 * refusal message, returned as a variant, and takes custom gratings out of the settings again.
 */
#include "core/settings/encoder_setup_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace korvalin {
namespace {

struct SelectionCase {
    const char* what;
    std::int32_t encodertype;
    std::int32_t unittype;
    std::int32_t gratingindex;
    SetupSelection selection;
};

class ValidSetupSelectionTest : public testing::TestWithParam<SelectionCase> {};

TEST_P(ValidSetupSelectionTest, SelectsAnEntryOfEachList) {
    const SelectionCase& c = GetParam();
    SCOPED_TRACE(c.what);
    Settings settings;
    settings.encodertype = c.encodertype;
    settings.unittype = c.unittype;
    settings.gratingindex = c.gratingindex;
    EXPECT_EQ(ValidSetupSelection(settings), c.selection);
}

// Values outside a list are corrected in different ways. An encoder type outside 0 to 2 becomes 2
// and a grating outside the list becomes 0, while a unit past the end moves to the last entry, so
// rotary unit 9 becomes 4. With encoder type -1, unit 3 ends as 0 because the list for type 2 has
// a single entry. The default settings hold four gratings, so index 4 is the first one out of
// range.
INSTANTIATE_TEST_SUITE_P(
    Indices, ValidSetupSelectionTest,
    testing::Values(SelectionCase{"defaults", 2, 0, 0, {2, 0, 0}},
                    SelectionCase{"inches", 0, 5, 3, {0, 5, 3}},
                    SelectionCase{"encoder type beyond the list", 7, 0, 0, {2, 0, 0}},
                    SelectionCase{"negative encoder type", -1, 3, 0, {2, 0, 0}},
                    SelectionCase{"rotary unit beyond the list", 1, 9, 0, {1, 4, 0}},
                    SelectionCase{"negative unit", 0, -2, 0, {0, 0, 0}},
                    SelectionCase{"grating beyond the list", 1, 4, 4, {1, 4, 0}},
                    SelectionCase{"negative grating", 1, 4, -1, {1, 4, 0}}));

TEST(UnitIndexForTest, LastUnitWhenTheListIsShorter) {
    EXPECT_EQ(UnitIndexFor(1, 5), 4);  // "inches" to Rotary: "deg"
    EXPECT_EQ(UnitIndexFor(0, 5), 5);
    EXPECT_EQ(UnitIndexFor(2, 3), 0);
}

TEST(CheckCustomGratingTest, BuildsTheName) {
    const auto result = CheckCustomGrating("57.15", "40000", 4);
    // std::get throws when the variant holds the other alternative, so the test has to stop here
    // first.
    ASSERT_TRUE(std::holds_alternative<CustomGrating>(result));
    EXPECT_EQ(std::get<CustomGrating>(result),
              (CustomGrating{40000, " 57.15mm - 40,000 CPR at x4 interp"}));
    // With 99 gratings there is room for exactly one more. The size goes into the name as typed,
    // and the CPR gets thousands separators.
    EXPECT_EQ(std::get<CustomGrating>(CheckCustomGrating("25.4", "20000", 99)).name,
              " 25.4mm - 20,000 CPR at x4 interp");
}

struct RefusalCase {
    const char* size;
    const char* cpr;
    std::int32_t numgratings;
    const char* message;
};

class CheckCustomGratingRefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(CheckCustomGratingRefusalTest, SaysWhy) {
    const RefusalCase& c = GetParam();
    const auto result = CheckCustomGrating(c.size, c.cpr, c.numgratings);
    ASSERT_TRUE(std::holds_alternative<std::string>(result)) << c.size << " " << c.cpr;
    EXPECT_EQ(std::get<std::string>(result), c.message);
}

// A count of 100 is the first one refused, as 99 still passes above. A line end is refused even at
// the very end of the size, since the name must fill one line of the names file. 5000000000 does
// not fit in 32 bits, whose largest value is 4294967295.
INSTANTIATE_TEST_SUITE_P(
    Fields, CheckCustomGratingRefusalTest,
    testing::Values(
        RefusalCase{"", "20000", 4, "Values must be input for all custom grating fields"},
        RefusalCase{"25.4", "", 4, "Values must be input for all custom grating fields"},
        RefusalCase{"25.4", "20000", 100,
                    "No more gratings can be added: the list holds at most 100 gratings."},
        RefusalCase{"25.4\r\nx", "20000", 4, "The grating size must be a single line of text."},
        RefusalCase{"25.4\n", "20000", 4, "The grating size must be a single line of text."},
        RefusalCase{"25.4", "abc", 4,
                    "\"abc\" is not a number. Counts Per Rev (CPR) must be a whole number above "
                    "0."},
        RefusalCase{"25.4", "20000.5", 4,
                    "\"20000.5\" is not a whole number. Counts Per Rev (CPR) must be a whole "
                    "number above 0."},
        RefusalCase{"25.4", "0", 4,
                    "\"0\" is not above 0. Counts Per Rev (CPR) must be a whole number above 0."},
        RefusalCase{"25.4", "-5", 4,
                    "\"-5\" is not above 0. Counts Per Rev (CPR) must be a whole number above 0."},
        RefusalCase{"25.4", "5000000000", 4,
                    "\"5000000000\" is too large. Counts Per Rev (CPR) must be a whole number "
                    "above 0."}));

TEST(RemoveCustomGratingsTest, StandardGratingsAndAValidSelection) {
    Settings settings;
    settings.numgratings = 6;
    settings.gratings[4] = 40000;
    settings.gratings[5] = 50000;
    settings.gratingNames.push_back(" a");
    settings.gratingNames.push_back(" b");
    settings.gratingindex = 5;
    RemoveCustomGratings(settings);
    EXPECT_EQ(settings.numgratings, 4);
    EXPECT_EQ(settings.gratingNames, StandardGratingNames());
    EXPECT_EQ(settings.gratingindex, 0);

    // Nothing custom is left for this second call, and index 2 lies within the four standard
    // gratings, so the selection stays. Index 5 above pointed at a removed grating and went to 0.
    settings.gratingindex = 2;
    RemoveCustomGratings(settings);
    EXPECT_EQ(settings.gratingindex, 2);
}

}  // namespace
}  // namespace korvalin
