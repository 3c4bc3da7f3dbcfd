/*
 * Pins the exact text of an alarm entry: a padded label, the position right-aligned, the units
 * with one or two tabs, then the date and time. The parts are checked apart and once as a whole,
 * with a fixed time so the text is repeatable. The last test reads the real clock and therefore
 * checks ranges instead of values.
 */
#include "core/views/status/alarm_entry.h"

#include <gtest/gtest.h>

#include <string>

namespace korvalin {
namespace {

// Hour, minute and second have one digit here, so a missing leading zero would show in the text.
constexpr LocalDateTime kWhen{2026, 12, 16, 9, 5, 7};

// The time is padded to two digits but the day is not: January 1 stays "1". Two blanks stand on
// both sides of "at".
TEST(AlarmDateTimeText, QuotedAtKeepsItsBlanks) {
    EXPECT_EQ(AlarmDateTimeText(kWhen), "December 16, 2026  at  09:05:07");
    EXPECT_EQ(AlarmDateTimeText({2027, 1, 1, 0, 0, 0}), "January 1, 2027  at  00:00:00");
    EXPECT_EQ(AlarmDateTimeText({2026, 7, 31, 23, 59, 59}), "July 31, 2026  at  23:59:59");
}

// Months 0 and 13 lie just outside the valid range; the name is left empty and the blank after it
// stays.
TEST(AlarmDateTimeText, MonthOutsideTheYearHasNoName) {
    EXPECT_EQ(AlarmDateTimeText({2026, 13, 1, 0, 0, 0}), " 1, 2026  at  00:00:00");
    EXPECT_EQ(AlarmDateTimeText({2026, 0, 1, 0, 0, 0}), " 1, 2026  at  00:00:00");
}

TEST(AlarmEntryText, WholeEntry) {
    EXPECT_EQ(AlarmEntryText(AlarmKind::Red, "5,000.00", "nanometers", kWhen),
              "\tRed Alarm   \t          5,000.00\tnanometers\t   December 16, 2026  at  09:05:07");
    EXPECT_EQ(AlarmEntryText(AlarmKind::Green, "-12", "counts", kWhen),
              "\tGreen Level \t               -12\tcounts\t\t   December 16, 2026  at  09:05:07");
}

// The names are filled with blanks to 12 characters, the length of "Yellow Alarm", so the tab
// after them starts at the same column.
TEST(AlarmEntryText, LabelsLineUp) {
    EXPECT_EQ(AlarmLabel(AlarmKind::Red), "\tRed Alarm   \t");
    EXPECT_EQ(AlarmLabel(AlarmKind::Yellow), "\tYellow Alarm\t");
    EXPECT_EQ(AlarmLabel(AlarmKind::OverSignal), "\tOver Signal \t");
    EXPECT_EQ(AlarmLabel(AlarmKind::Green), "\tGreen Level \t");
}

struct UnitsCase {
    const char* units;
    bool extraTab;
};

class AlarmEntryUnitsTest : public testing::TestWithParam<UnitsCase> {};

// Units shorter than 7 characters take two tabs. Length alone does not decide: "microns" and
// "radians" both have 7, yet "microns" takes two and "radians" one.
TEST_P(AlarmEntryUnitsTest, ShortUnitsAndMicronsTakeASecondTab) {
    const UnitsCase& c = GetParam();
    const std::string entry = AlarmEntryText(AlarmKind::Green, "1", c.units, kWhen);
    // The tail runs from the tab before the units to the month name, so a surplus or missing tab
    // breaks the match.
    const std::string expectedTail =
        std::string("\t") + c.units + (c.extraTab ? "\t\t   " : "\t   ") + "December";
    EXPECT_NE(entry.find(expectedTail), std::string::npos) << entry;
}

INSTANTIATE_TEST_SUITE_P(Table, AlarmEntryUnitsTest,
                         testing::Values(UnitsCase{"counts", true}, UnitsCase{"inches", true},
                                         UnitsCase{"arcsec", true}, UnitsCase{"mm", true},
                                         UnitsCase{"", true}, UnitsCase{"microns", true},
                                         UnitsCase{"radians", false}, UnitsCase{"arcmin", true},
                                         UnitsCase{"microrads", false},
                                         UnitsCase{"nanometers", false}));

struct PaddingCase {
    const char* position;
    const char* padded;
};

class AlarmEntryPaddingTest : public testing::TestWithParam<PaddingCase> {};

// Padding fills up to 18 characters and does not cut: 17 characters get one blank, while texts of
// 19 and 20 pass whole.
TEST_P(AlarmEntryPaddingTest, PositionRightAlignedIn18Characters) {
    const std::string entry = AlarmEntryText(AlarmKind::Yellow, GetParam().position, "mm", kWhen);
    EXPECT_EQ(entry.substr(0, entry.find("\tmm")),
              std::string("\tYellow Alarm\t") + GetParam().padded);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AlarmEntryPaddingTest,
    testing::Values(PaddingCase{"", "                  "}, PaddingCase{"0", "                 0"},
                    PaddingCase{"12345678901234567", " 12345678901234567"},
                    PaddingCase{"123456789012345678", "123456789012345678"},
                    PaddingCase{"12,345,678,901.2345", "12,345,678,901.2345"},
                    PaddingCase{"-12,345,678,901.2345", "-12,345,678,901.2345"}));

TEST(CurrentLocalDateTime, FieldsInTheirRanges) {
    const LocalDateTime now = CurrentLocalDateTime();
    EXPECT_GE(now.year, 2024);
    EXPECT_GE(now.month, 1);
    EXPECT_LE(now.month, 12);
    EXPECT_GE(now.day, 1);
    EXPECT_LE(now.day, 31);
    EXPECT_LE(now.hour, 23);
    EXPECT_LE(now.minute, 59);
    // A leap second can make the seconds read 60.
    EXPECT_LE(now.second, 60);
}

}  // namespace
}  // namespace korvalin
