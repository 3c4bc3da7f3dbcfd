#include "core/text/number_format.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "core/text/number_parse.h"

namespace korvalin {
namespace {

struct FixedCase {
    double value;
    int precision;
    int decimals;
    const char* expected;
};

class FormatFixedTest : public testing::TestWithParam<FixedCase> {};

TEST_P(FormatFixedTest, RoundsHalfAwayFromZeroOnTheExactValue) {
    const FixedCase& c = GetParam();
    EXPECT_EQ(FormatFixed(c.value, c.precision, c.decimals), c.expected)
        << c.value << " p" << c.precision << " d" << c.decimals;
}

// The coarser of the two limits decides the rounding, and zeros fill the rest. 12.3456 at 5 digits
// becomes 12.346 and is padded to 12.3460 for 4 decimals. With 0.078125 the decimals are the
// coarser limit: the sixth decimal is an exact tie, giving 0.07813. The tie is judged on the
// stored binary value, so 20.125 goes up to 20.13 but 1.005, stored slightly below its decimal
// text, stays at 1.00. A precision of 0 acts like 1, and negative decimals act like 0.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatFixedTest,
    testing::Values(
        // Documented examples.
        FixedCase{12.3456, 5, 4, "12.3460"}, FixedCase{0.078125, 6, 5, "0.07813"},
        FixedCase{0.016, 5, 4, "0.0160"}, FixedCase{20.0f, 4, 2, "20.00"},
        FixedCase{20.125, 4, 2, "20.13"}, FixedCase{5000.0f, 9, 2, "5000.00"},
        FixedCase{5.0f, 6, 5, "5.00000"}, FixedCase{1.0f, 2, 1, "1.0"},
        FixedCase{0.036f, 9, 8, "0.03600000"}, FixedCase{129.6f, 8, 5, "129.60001"},
        // Exact binary ties go away from zero, not to even.
        FixedCase{2.5, 15, 0, "3"}, FixedCase{-2.5, 15, 0, "-3"}, FixedCase{0.125, 15, 2, "0.13"},
        FixedCase{0.0625, 15, 3, "0.063"}, FixedCase{-0.0625, 15, 3, "-0.063"},
        // Decimal-looking ties below the half stay down; scaling in binary would round them up.
        FixedCase{0.0045, 15, 3, "0.004"}, FixedCase{0.045, 15, 2, "0.04"},
        FixedCase{1.005, 15, 2, "1.00"},
        // The significant-digit limit bites before the decimals do.
        FixedCase{123456.0, 3, 0, "123000"}, FixedCase{123456.0, 3, 2, "123000.00"},
        FixedCase{0.123456, 2, 5, "0.12000"},
        // Carries that add an integer digit.
        FixedCase{9.99996, 5, 4, "10.0000"}, FixedCase{9.5, 1, 0, "10"},
        FixedCase{999.9999, 15, 2, "1000.00"}, FixedCase{-99.995, 15, 1, "-100.0"},
        // Rounding at or above the first digit.
        FixedCase{0.5, 15, 0, "1"}, FixedCase{0.49, 15, 0, "0"}, FixedCase{0.004, 15, 2, "0.00"},
        FixedCase{0.006, 15, 2, "0.01"}, FixedCase{0.078125, 6, 0, "0"},
        // Zero and values that round to zero carry no sign.
        FixedCase{0.0, 5, 2, "0.00"}, FixedCase{-0.0, 5, 2, "0.00"},
        FixedCase{-0.001, 3, 2, "0.00"}, FixedCase{-0.0, 3, 0, "0"},
        // Huge and tiny.
        FixedCase{1e20, 15, 0, "100000000000000000000"}, FixedCase{1e-300, 15, 4, "0.0000"},
        FixedCase{123456789.0, 15, 0, "123456789"}, FixedCase{-7.0, 15, 3, "-7.000"},
        // Out-of-range arguments are clamped.
        FixedCase{2.5, 0, 0, "3"}, FixedCase{2.25, 15, -3, "2"},
        // Non-finite values.
        FixedCase{std::numeric_limits<double>::quiet_NaN(), 15, 2, "NAN"},
        FixedCase{std::numeric_limits<double>::infinity(), 15, 2, "INF"},
        FixedCase{-std::numeric_limits<double>::infinity(), 15, 2, "-INF"}));

// The double nearest to 1e300 is not exactly that power of ten. Rounding to 15 digits clears the
// stray digits, so a 1 and 300 zeros must remain; a fixed-size buffer or a 64-bit integer part
// would not hold them.
TEST(FormatFixed, VeryLargeValueKeepsEveryIntegerDigit) {
    const std::string text = FormatFixed(1e300, 15, 1);
    EXPECT_EQ(text, "1" + std::string(300, '0') + ".0");
}

// The value is about 4.94E-324, so 323 zeros stand between the point and the first digit. The
// three digits allowed then fill decimals 324 to 326, which is why 326 decimals are asked for.
TEST(FormatFixed, SmallestSubnormalShowsItsExactDigits) {
    const std::string text = FormatFixed(std::numeric_limits<double>::denorm_min(), 3, 326);
    EXPECT_EQ(text, "0." + std::string(323, '0') + "494");
}

struct NumberCase {
    double value;
    int precision;
    int decimals;
    const char* separator;
    const char* expected;
};

class FormatNumberTest : public testing::TestWithParam<NumberCase> {};

TEST_P(FormatNumberTest, GroupsIntegerDigitsInThrees) {
    const NumberCase& c = GetParam();
    EXPECT_EQ(FormatNumber(c.value, c.precision, c.decimals, c.separator), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FormatNumberTest,
    testing::Values(NumberCase{20000, 8, 0, ",", "20,000"}, NumberCase{40000, 8, 0, ",", "40,000"},
                    NumberCase{999, 8, 0, ",", "999"}, NumberCase{1000, 8, 0, ",", "1,000"},
                    NumberCase{1234567.891, 10, 2, ",", "1,234,567.89"},
                    NumberCase{-1234567, 15, 0, ",", "-1,234,567"},
                    NumberCase{999999.6, 15, 0, ",", "1,000,000"},
                    NumberCase{20000, 8, 0, ".", "20.000"}, NumberCase{20000, 8, 0, "", "20000"},
                    NumberCase{0.5, 8, 2, ",", "0.50"}));

TEST(FormatNumber, DefaultSeparatorIsComma) {
    EXPECT_EQ(FormatNumber(65536, 8, 0), "65,536");
}

struct GeneralCase {
    double value;
    int precision;
    const char* expected;
};

class FormatGeneralTest : public testing::TestWithParam<GeneralCase> {};

TEST_P(FormatGeneralTest, WritesShortestRoundedForm) {
    const GeneralCase& c = GetParam();
    EXPECT_EQ(FormatGeneral(c.value, c.precision), c.expected) << c.value << " p" << c.precision;
}

// Rounding to the precision comes first and its exponent picks the form. 1234.5 at 4 digits rounds
// to 1235 with exponent 3, below the precision, and stays fixed; 12345 has exponent 4 and becomes
// 1.235E4. 99999.5 at 5 digits starts with exponent 4 but rounds up to 100000, so it is written
// 1E5. In the other direction 0.000099999 rounds to 0.0001 and just stays fixed.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatGeneralTest,
    testing::Values(
        // Documented examples.
        GeneralCase{4.0, 15, "4"}, GeneralCase{1.1f, 15, "1.10000002384186"},
        GeneralCase{0.0000098174769f, 15, "9.81747689365875E-6"}, GeneralCase{2.5f, 15, "2.5"},
        GeneralCase{20.0f, 6, "20"}, GeneralCase{0.015625, 15, "0.015625"},
        GeneralCase{1.0f, 15, "1"},
        // Fixed from exponent -4 up to precision-1, scientific outside.
        GeneralCase{0.0001, 15, "0.0001"}, GeneralCase{0.00001, 15, "1E-5"},
        GeneralCase{-0.0000123, 3, "-1.23E-5"},
        GeneralCase{999999999999999.0, 15, "999999999999999"}, GeneralCase{1e15, 15, "1E15"},
        GeneralCase{123456789012345680000.0, 15, "1.23456789012346E20"},
        GeneralCase{1234.5, 4, "1235"}, GeneralCase{12345.0, 4, "1.235E4"},
        // The choice follows the exponent after rounding.
        GeneralCase{99999.5, 5, "1E5"}, GeneralCase{0.000099999, 3, "0.0001"},
        GeneralCase{9999999999999999.0, 15, "1E16"},
        // Ties and signs.
        GeneralCase{-1.5, 1, "-2"}, GeneralCase{0.125, 2, "0.13"}, GeneralCase{0.5, 1, "0.5"},
        GeneralCase{12.3456, 5, "12.346"}, GeneralCase{-3.25, 15, "-3.25"},
        // Float values print their double expansion.
        GeneralCase{0.016f, 15, "0.0160000007599592"}, GeneralCase{129.6f, 15, "129.600006103516"},
        // Zero, extremes, non-finite.
        GeneralCase{0.0, 15, "0"}, GeneralCase{-0.0, 15, "0"},
        GeneralCase{std::numeric_limits<double>::denorm_min(), 15, "4.94065645841247E-324"},
        GeneralCase{std::numeric_limits<double>::max(), 15, "1.79769313486232E308"},
        GeneralCase{std::numeric_limits<double>::quiet_NaN(), 15, "NAN"},
        GeneralCase{-std::numeric_limits<double>::infinity(), 15, "-INF"},
        GeneralCase{2.5, 0, "3"}));

// The axis labels ask for at least three exponent digits; longer exponents keep theirs.
TEST(FormatGeneral, PadsTheExponentToTheDigitsAskedFor) {
    EXPECT_EQ(FormatGeneral(0.000015, 7, 3), "1.5E-005");
    // Eight integer digits give exponent 7, which is not below the precision of 7, so the
    // scientific form is used and the last digit is rounded away.
    EXPECT_EQ(FormatGeneral(12345678.0, 7, 3), "1.234568E007");
    EXPECT_EQ(FormatGeneral(1e300, 7, 3), "1E300");
    EXPECT_EQ(FormatGeneral(-2e-12, 7, 1), "-2E-12");
    // Fixed form has no exponent, so the padding argument changes nothing here.
    EXPECT_EQ(FormatGeneral(125.0, 7, 3), "125");
}

// As few digits as read back the same: 0.1 is not written as its 17-digit expansion, and a value
// that needs 17 digits gets them.
TEST(FormatRoundTrip, FewestDigitsThatReadBackTheSame) {
    EXPECT_EQ(FormatRoundTrip(0.1), "0.1");
    EXPECT_EQ(FormatRoundTrip(1e6), "1000000");
    EXPECT_EQ(FormatRoundTrip(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(FormatRoundTrip(-2.5e-7), "-2.5E-7");
    for (const double value : {1.0 / 3.0, 2.0 / 3.0 * 1e-300, 123456.789e200}) {
        EXPECT_EQ(ParseReal(FormatRoundTrip(value)), value) << FormatRoundTrip(value);
    }
    EXPECT_EQ(FormatRoundTrip(std::numeric_limits<double>::quiet_NaN()), "NAN");
}

TEST(FormatRoundTrip, FloatsGetTheDigitsOfAFloat) {
    EXPECT_EQ(FormatRoundTripFloat32(312.4f), "312.4");
    EXPECT_EQ(FormatRoundTripFloat32(1.0f / 3.0f), "0.33333334");
    EXPECT_EQ(FormatRoundTripFloat32(16777216.0f), "16777216");
    for (const float value : {0.1f, 2.0f / 3.0f * 1e-30f, 3.4e38f}) {
        EXPECT_EQ(ParseFloat32(FormatRoundTripFloat32(value)), value)
            << FormatRoundTripFloat32(value);
    }
}

TEST(FormatInteger, SignedDecimalWithoutGrouping) {
    EXPECT_EQ(FormatInteger(0), "0");
    EXPECT_EQ(FormatInteger(65536), "65536");
    EXPECT_EQ(FormatInteger(-512), "-512");
    // The magnitude of this value is one more than the largest int64, so code that negates it in
    // the same type before writing digits would overflow.
    EXPECT_EQ(FormatInteger(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

TEST(FormatHex, UpperCaseFixedWidth) {
    EXPECT_EQ(FormatHex(0xF0FF, 4), "F0FF");
    EXPECT_EQ(FormatHex(0xab, 4), "00AB");
    EXPECT_EQ(FormatHex(0, 4), "0000");
    // Zero still gives one digit when no width is asked for.
    EXPECT_EQ(FormatHex(0, 0), "0");
    // The width is a minimum: longer values keep their high digits instead of being cut to four.
    EXPECT_EQ(FormatHex(0x12345, 4), "12345");
    EXPECT_EQ(FormatHex(0xFFFFFFFFFFFFFFFFull, 2), "FFFFFFFFFFFFFFFF");
}

}  // namespace
}  // namespace korvalin
