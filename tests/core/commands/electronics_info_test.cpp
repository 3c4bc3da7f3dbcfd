// The information dialog's texts for every model and the about box's texts.
#include "core/commands/electronics_info.h"

#include <gtest/gtest.h>

#include "core/commands/about_texts.h"

namespace korvalin {
namespace {

// The place in the array is the type code. Codes 0 and 1 share one name, and code 7 belongs to no
// model and gives no line at all, not an empty or generic one.
TEST(InfoTexts, ModelLineForEveryTypeCode) {
    const std::optional<std::string> lines[] = {
        "Korvalin Electronics Type:  Vela-c",  "Korvalin Electronics Type:  Vela-c",
        "Korvalin Electronics Type:  Orla-c",  "Korvalin Electronics Type:  Orla-cN",
        "Korvalin Electronics Type:  Vela-x",  "Korvalin Electronics Type:  Orla-x",
        "Korvalin Electronics Type:  Orla-xN", std::nullopt,
    };
    for (std::uint8_t code = 0; code < std::size(lines); ++code) {
        ElectronicsInfo info;
        info.typeCode = code;
        // Without the cast the 8-bit code would be printed as a character.
        EXPECT_EQ(InfoTexts(info).typeLine, lines[code]) << "type " << int(code);
    }
}

// Versions are shown as upper-case hexadecimal filled up to four digits, so 0x0123 becomes 0123;
// the other numbers are decimal. The two spaces before "hours" are part of the expected text.
TEST(InfoTexts, FieldTexts) {
    ElectronicsInfo info;
    info.mspVersion = 0x0123;
    info.version = 0x02AB;
    info.powerOnTime = 5;
    info.powerOnCycles = 87;
    info.baudRate = 9600;
    info.portNumber = 3;
    const ElectronicsInfoTexts texts = InfoTexts(info);
    EXPECT_EQ(texts.controllerVersion, "0123");
    EXPECT_EQ(texts.interpVersion, "02AB");
    EXPECT_EQ(texts.powerOnTime, "5  hours");
    EXPECT_EQ(texts.powerOnCycles, "87");
    EXPECT_EQ(texts.baudRate, "9600");
    EXPECT_EQ(texts.comPort, "COM3");
    info.version = 0x12345;  // wider than four digits: every digit shown
    EXPECT_EQ(InfoTexts(info).interpVersion, "12345");
}

TEST(FirmwareText, HighByteAPointAndTheLowByteInTwoHexDigits) {
    EXPECT_EQ(FirmwareText(0x0103), "1.03");
    EXPECT_EQ(FirmwareText(0x0000), "0.00");
    EXPECT_EQ(FirmwareText(0x011A), "1.1A");
    EXPECT_EQ(FirmwareText(0x1F05), "1F.05");
    // Only the word counts.
    EXPECT_EQ(FirmwareText(0x7FFF0102), "1.02");
}

TEST(AboutTexts, LibraryVersionInHexadecimalWithoutLeadingZeros) {
    EXPECT_EQ(DllVersionText(16), "Using DLL Version: 10");
    EXPECT_EQ(DllVersionText(0x1A0), "Using DLL Version: 1A0");
    // Zero still needs one digit; stripping leading zeros must not leave the text empty.
    EXPECT_EQ(DllVersionText(0), "Using DLL Version: 0");
    const AboutTexts texts = ProgramAboutTexts(16);
    EXPECT_EQ(texts.dllVersion, "Using DLL Version: 10");
    EXPECT_EQ(texts.productName, "Korvalin Software");
    // A search backwards from position 0 can match only at the start, so this tests the prefix and
    // leaves the number open.
    EXPECT_EQ(texts.version.rfind("Ver ", 0), 0u);
    EXPECT_FALSE(texts.legalCopyright.empty());
}

}  // namespace
}  // namespace korvalin
