/*
 * Checks the parsers that turn user-style text into numbers or into an empty optional. Blanks
 * around the number are allowed, but the rest of the text must be one complete number, so trailing
 * letters, inner spaces and second signs are refused. Values outside the target type are refused
 * too, not clamped or wrapped. The real, signed and unsigned parsers each have a table of accepted
 * and refused texts, with separate tests for an embedded NUL and for single precision.
 */
#include "core/text/number_parse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace korvalin {
namespace {

struct RealCase {
    const char* text;
    std::optional<double> expected;
};

class ParseRealTest : public testing::TestWithParam<RealCase> {};

TEST_P(ParseRealTest, AcceptsOnlyWholeNumbers) {
    const RealCase& c = GetParam();
    // The comparison is exact, without a tolerance: the parser has to yield the very double that
    // the compiler makes from the same literal.
    EXPECT_EQ(ParseReal(c.text), c.expected) << '"' << c.text << '"';
}

// Spaces and tabs may surround the number, but a carriage return may not. Range is checked at both
// ends: 1e400 is refused instead of becoming infinity, and 1e-400 instead of becoming zero, while
// the smallest subnormal still passes.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseRealTest,
    testing::Values(
        RealCase{"4", 4.0}, RealCase{"2.5", 2.5}, RealCase{"-2.5", -2.5}, RealCase{"+2.5", 2.5},
        RealCase{".5", 0.5}, RealCase{"5.", 5.0}, RealCase{"1e3", 1000.0}, RealCase{"1E-3", 0.001},
        RealCase{"2.5e+2", 250.0}, RealCase{"20.13", 20.13}, RealCase{"007", 7.0},
        RealCase{"  70.0\t", 70.0}, RealCase{"1.10000002384186", 1.10000002384186},
        RealCase{"4.9406564584124654e-324", std::numeric_limits<double>::denorm_min()},
        // Refused.
        RealCase{"", std::nullopt}, RealCase{"   ", std::nullopt}, RealCase{"-", std::nullopt},
        RealCase{".", std::nullopt}, RealCase{"+-1", std::nullopt}, RealCase{"--1", std::nullopt},
        RealCase{"1e", std::nullopt}, RealCase{"1e+", std::nullopt}, RealCase{"e5", std::nullopt},
        RealCase{"1.2.3", std::nullopt}, RealCase{"12abc", std::nullopt},
        RealCase{"1,5", std::nullopt}, RealCase{"1 000", std::nullopt},
        RealCase{"0x10", std::nullopt}, RealCase{"inf", std::nullopt},
        RealCase{"nan", std::nullopt}, RealCase{"1e400", std::nullopt},
        RealCase{"-1e400", std::nullopt}, RealCase{"1e-400", std::nullopt},
        RealCase{"5\r", std::nullopt}, RealCase{"abc", std::nullopt}));

// The explicit length of 2 keeps the NUL in the string. Without it the constructor would stop at
// the NUL and leave "5", which is a valid number.
TEST(ParseReal, StopsAtEmbeddedNul) {
    EXPECT_EQ(ParseReal(std::string("5\0", 2)), std::nullopt);
}

TEST(ParseFloat32, RoundsOnceToSingleAndRefusesItsOverflow) {
    EXPECT_EQ(ParseFloat32("1.1"), 1.1f);
    // Fifteen digits of the widened float lead back to the same float, so a single written at that
    // precision survives the round trip.
    EXPECT_EQ(ParseFloat32("1.10000002384186"), 1.1f);
    EXPECT_EQ(ParseFloat32("3.4e38"), 3.4e38f);
    EXPECT_EQ(ParseFloat32("3.5e38"), std::nullopt);  // fine as a double, too big for a float
    EXPECT_EQ(ParseFloat32("abc"), std::nullopt);
}

struct Int32Case {
    const char* text;
    std::optional<std::int32_t> expected;
};

class ParseInt32Test : public testing::TestWithParam<Int32Case> {};

TEST_P(ParseInt32Test, AcceptsSignedDecimalDigitsOnly) {
    const Int32Case& c = GetParam();
    EXPECT_EQ(ParseInt32(c.text), c.expected) << '"' << c.text << '"';
}

// Both range ends pass and the next value beyond each is refused. The twenty-digit row exceeds 64
// bits as well, so a range check after summing into a wider integer would not catch it reliably. A
// point or exponent is refused even where the value is whole, as in 5.0 and 1e3.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseInt32Test,
    testing::Values(Int32Case{"79", 79}, Int32Case{"-5", -5}, Int32Case{"+5", 5}, Int32Case{"0", 0},
                    Int32Case{" 100 ", 100}, Int32Case{"2147483647", 2147483647},
                    Int32Case{"-2147483648", std::numeric_limits<std::int32_t>::min()},
                    Int32Case{"2147483648", std::nullopt}, Int32Case{"-2147483649", std::nullopt},
                    Int32Case{"99999999999999999999", std::nullopt}, Int32Case{"", std::nullopt},
                    Int32Case{"+", std::nullopt}, Int32Case{"+-5", std::nullopt},
                    Int32Case{"-+5", std::nullopt}, Int32Case{"5.0", std::nullopt},
                    Int32Case{"999.9", std::nullopt}, Int32Case{"1e3", std::nullopt},
                    Int32Case{"$1F", std::nullopt}, Int32Case{"0x1F", std::nullopt},
                    Int32Case{"4.0", std::nullopt}, Int32Case{"1 0", std::nullopt},
                    Int32Case{"12a", std::nullopt}));

struct UInt32Case {
    const char* text;
    std::optional<std::uint32_t> expected;
};

class ParseUInt32Test : public testing::TestWithParam<UInt32Case> {};

TEST_P(ParseUInt32Test, AcceptsDecimalDigitsOnly) {
    const UInt32Case& c = GetParam();
    EXPECT_EQ(ParseUInt32(c.text), c.expected) << '"' << c.text << '"';
}

// Unlike the signed parser, this one refuses a plus sign as well as a minus. strtoul would take
// "-1" and wrap it to a huge value.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseUInt32Test,
    testing::Values(UInt32Case{"65536", 65536u}, UInt32Case{" 10000", 10000u},
                    UInt32Case{"4294967295", 4294967295u}, UInt32Case{"4294967296", std::nullopt},
                    UInt32Case{"-1", std::nullopt}, UInt32Case{"+1", std::nullopt},
                    UInt32Case{"20000.5", std::nullopt}, UInt32Case{"", std::nullopt},
                    UInt32Case{"10 000", std::nullopt}));

}  // namespace
}  // namespace korvalin
