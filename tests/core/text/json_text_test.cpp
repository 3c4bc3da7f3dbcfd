#include "core/text/json_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "core/text/utf8_text.h"

namespace korvalin {
namespace {

TEST(JsonTextTest, StringsAreEscaped) {
    EXPECT_EQ(JsonString("a\"b\\c\n\x01"), "\"a\\\"b\\\\c\\u000a\\u0001\"");
    EXPECT_EQ(JsonString("caf\xC3\xA9 \xE2\x82\xAC"), "\"caf\xC3\xA9 \xE2\x82\xAC\"");
    EXPECT_EQ(JsonString("a\xFF"
                         "b"),
              "\"a\xEF\xBF\xBD"
              "b\"");
}

// What the number formats write goes out as it is; what JSON would not read becomes null.
TEST(JsonTextTest, NumbersOnlyWhereJsonReadsThem) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"-1024", "-1024"}, {"0.0160", "0.0160"}, {"12.5", "12.5"}, {"1.5E-5", "1.5E-5"},
        {"0", "0"},         {"NAN", "null"},      {"-INF", "null"}, {"", "null"},
        {"007", "null"},    {".5", "null"},       {"5.", "null"},   {"1e", "null"},
        {"+1", "null"},     {"1,5", "null"},
    };
    for (const auto& [text, json] : cases) {
        EXPECT_EQ(JsonNumber(text), json) << text;
    }
}

TEST(JsonTextTest, RealsReadBackTheSameOrAreNull) {
    EXPECT_EQ(JsonReal(0.1), "0.1");
    EXPECT_EQ(JsonReal(-3e-12), "-3E-12");
    EXPECT_EQ(JsonReal(std::numeric_limits<double>::quiet_NaN()), "null");
    EXPECT_EQ(JsonReal(std::numeric_limits<double>::infinity()), "null");
    EXPECT_EQ(JsonReal(-std::numeric_limits<double>::infinity()), "null");
    EXPECT_EQ(JsonFloat32(312.4f), "312.4");
    EXPECT_EQ(JsonFloat32(std::numeric_limits<float>::quiet_NaN()), "null");
}

struct Utf8Case {
    const char* what;
    std::string text;
    std::string wellFormed;
};

// One U+FFFD per maximal part that could have begun a character: a cut-off sequence is one, a
// byte that can begin none is one each.
TEST(Utf8TextTest, IllFormedSequencesAreReplaced) {
    const std::string r(kReplacementCharacter);
    const std::vector<Utf8Case> cases{
        {"ASCII and NUL", std::string("a\0b", 3), std::string("a\0b", 3)},
        {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
         "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"highest code point", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
        {"stray continuation bytes",
         "a\x80\xBF"
         "b",
         "a" + r + r + "b"},
        {"cut off at the end", "a\xE2\x82", "a" + r},
        {"cut off by ASCII",
         "\xE2\x82"
         "a",
         r + "a"},
        {"overlong two bytes", "\xC0\xAF", r + r},
        {"overlong three bytes", "\xE0\x80\xAF", r + r + r},
        {"surrogate", "\xED\xA0\x80", r + r + r},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r},
        {"never a lead byte", "\xF5\xFE\xFF", r + r + r},
    };
    for (const Utf8Case& c : cases) {
        EXPECT_EQ(WellFormedUtf8(c.text), c.wellFormed) << c.what;
    }
}

}  // namespace
}  // namespace korvalin
