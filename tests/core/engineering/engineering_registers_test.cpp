// The engineering display's table and its hexadecimal texts.
#include "core/engineering/engineering_registers.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace korvalin {
namespace {

struct HexCase {
    std::int32_t value;
    int digits;
    const char* text;
};

TEST(EngineeringHex, PadsToItsWidthAndFallsBackToTheWholeWord) {
    const HexCase cases[] = {
        {0, 4, "0000"},
        {0x2B, 4, "002B"},
        {0xC114, 4, "C114"},
        {0xFFFF, 4, "FFFF"},
        {0x12, 8, "00000012"},
        // Wider than its box: the 32-bit two's complement, eight digits and no more.
        {0x12345, 4, "00012345"},
        {-1, 4, "FFFFFFFF"},
        {-2, 8, "FFFFFFFE"},
        {-512, 4, "FFFFFE00"},
        {INT32_MIN, 4, "80000000"},
    };
    for (const HexCase& c : cases) {
        EXPECT_EQ(EngineeringHex(c.value, c.digits), c.text) << c.value << " in " << c.digits;
    }
}

TEST(EngineeringHex, EachItemTakesTheWidthOfItsRow) {
    EngineeringValues values{};
    values.fill(0x1F);
    values[14] = -1;  // a controller read that failed after a good sync
    const EngineeringTexts texts = EngineeringHexTexts(values);
    EXPECT_EQ(texts[0], "001F");
    EXPECT_EQ(texts[13], "001F");
    EXPECT_EQ(texts[14], "FFFFFFFF");
    EXPECT_EQ(texts[15], "0000001F");
    EXPECT_EQ(texts[16], "0000001F");
    EXPECT_EQ(texts[17], "0000001F");
    EXPECT_EQ(texts[18], "001F");
    EXPECT_EQ(texts[19], "001F");
}

TEST(EngineeringItems, TheTwoAdRegistersKeepTheirLabelsAndEveryBoxIsNamedOnce) {
    EXPECT_EQ(kEngineeringItems[2].address, 0x0200);
    EXPECT_EQ(kEngineeringItems[2].label, "X  A/D");
    EXPECT_EQ(kEngineeringItems[3].address, 0x0300);
    EXPECT_EQ(kEngineeringItems[3].label, "Y A/D");
    // Gain Y is read before Offset X.
    EXPECT_EQ(kEngineeringItems[10].address, 0x5400);
    EXPECT_EQ(kEngineeringItems[11].address, 0x5300);
    std::set<std::string_view> boxes;
    for (const EngineeringItem& item : kEngineeringItems) {
        boxes.insert(item.box);
    }
    EXPECT_EQ(boxes.size(), kEngineeringItemCount);
}

}  // namespace
}  // namespace korvalin
