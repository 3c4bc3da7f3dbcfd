// The engineering window's write boxes: what each accepts, as a table.
#include "core/engineering/engineering_entries.h"

#include <gtest/gtest.h>

#include <optional>

namespace korvalin {
namespace {

// An empty word marks a refused text, which keeps a refusal apart from the accepted "0000" with
// its value 0.
struct WordCase {
    const char* text;
    std::optional<std::uint16_t> word;
};

TEST(RegisterWordOf, ExactlyFourHexadecimalDigits) {
    const WordCase cases[] = {
        {"c114", 0xC114},
        {"C114", 0xC114},
        {"F0FF", 0xF0FF},
        {"0000", 0x0000},
        {"aBcD", 0xABCD},
        {"C1", std::nullopt},
        {"C1234", std::nullopt},
        {"C1G4", std::nullopt},
        // Four characters that a lenient conversion of "0x" + text would take.
        {"+1F2", std::nullopt},
        {"-1F2", std::nullopt},
        {" 1F2", std::nullopt},
        {"1F2 ", std::nullopt},
        {"0x12", std::nullopt},
        {"", std::nullopt},
    };
    for (const WordCase& c : cases) {
        // The quotes in the message make a leading or trailing space visible when a row fails.
        EXPECT_EQ(RegisterWordOf(c.text), c.word) << '"' << c.text << '"';
    }
}

TEST(HexValueOf, OneToFourHexadecimalDigits) {
    EXPECT_EQ(HexValueOf("ff"), 0xFF);
    EXPECT_EQ(HexValueOf("3"), 3);
    EXPECT_EQ(HexValueOf("0FFF"), 0x0FFF);
    EXPECT_EQ(HexValueOf(""), std::nullopt);
    // All five are valid digits, so it is the length that refuses this text.
    EXPECT_EQ(HexValueOf("12345"), std::nullopt);
    EXPECT_EQ(HexValueOf("-1"), std::nullopt);
    // Three characters are within the length limit; the x refuses this one, since a prefix is not
    // accepted.
    EXPECT_EQ(HexValueOf("0x1"), std::nullopt);
    EXPECT_EQ(HexValueOf("g"), std::nullopt);
}

}  // namespace
}  // namespace korvalin
