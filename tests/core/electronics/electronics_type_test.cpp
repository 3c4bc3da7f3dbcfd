#include "core/electronics/electronics_type.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

namespace korvalin {
namespace {

// An empty code means that the version word names no known model.
struct VersionCase {
    std::uint16_t versionWord;
    std::optional<std::uint8_t> code;
};

// Gives each case a readable test name, such as Version0110 for 0x0110. Test names must be unique
// within the suite, so no version word may be listed twice.
std::string VersionCaseName(const ::testing::TestParamInfo<VersionCase>& test) {
    char name[16];
    std::snprintf(name, sizeof name, "Version%04X", unsigned{test.param.versionWord});
    return name;
}

class TypeFromVersion : public ::testing::TestWithParam<VersionCase> {};

TEST_P(TypeFromVersion, FamilyAndVariantPickTheModel) {
    EXPECT_EQ(TypeCodeFromVersion(GetParam().versionWord), GetParam().code)
        << std::hex << GetParam().versionWord;
}

// Bits 8 to 11 are the family and the low byte is the variant. 0x1210 drops its top digit, leaving
// family 2 with variant 0x10, so type 2; 0x03A0 is family 3 with a variant of at least 0x20, so
// type 6. Families from 4 up give no code.
INSTANTIATE_TEST_SUITE_P(
    VersionWords, TypeFromVersion,
    ::testing::Values(VersionCase{0x0000, 0}, VersionCase{0x00FF, 0},  // family 0: any variant
                      VersionCase{0x0110, 1}, VersionCase{0x011F, 1},  // below 0x20
                      VersionCase{0x0120, 4}, VersionCase{0x01EF, 4},  // extended
                      VersionCase{0x01F0, 1}, VersionCase{0x01F5, 1},  // the 0xF0 row stays "c"
                      VersionCase{0x0210, 2}, VersionCase{0x021F, 2}, VersionCase{0x0220, 5},
                      VersionCase{0x0225, 5}, VersionCase{0x02F5, 5},  // no 0xF0 rule here
                      VersionCase{0x0305, 3}, VersionCase{0x03A0, 6}, VersionCase{0x1210, 2},
                      VersionCase{0xF3FF, 6},  // bits 12..15 ignored
                      VersionCase{0x0410, std::nullopt}, VersionCase{0x0F00, std::nullopt},
                      VersionCase{0x0A20, std::nullopt}),
    VersionCaseName);

TEST(ElectronicsTypes, NamesFamiliesAndInterpolationLimits) {
    const ElectronicsType expected[] = {
        {0, "Pelion", SettingsFamily::SixStep, 256},
        {1, "Vela-c", SettingsFamily::SixStep, 256},
        {2, "Orla-c", SettingsFamily::SixStep, 1024},
        {3, "OssaN (Orla-cn)", SettingsFamily::IndexMode, 1024},
        {4, "Vela-x", SettingsFamily::EightStep, 256},
        {5, "Orla-x", SettingsFamily::EightStep, 1024},
        {6, "OssaN (Orla-xn)", SettingsFamily::IndexMode, 1024},
    };
    for (const ElectronicsType& type : expected) {
        // Braces turn the code into an int so that a failure prints a number, not a character.
        EXPECT_EQ(ElectronicsTypeOf(type.code), type) << int{type.code};
        EXPECT_EQ(MaxInterpolation(type.code), type.maxInterpolation) << int{type.code};
        EXPECT_EQ(IsIndexModeModel(type.code), type.family == SettingsFamily::IndexMode)
            << int{type.code};
    }
}

// Valid codes run from 0 to 6, so -1 and 7 test both edges. The two helpers still answer for 7,
// with the larger limit and with false.
TEST(ElectronicsTypes, CodesOutsideTheTableNameNoModel) {
    EXPECT_EQ(ElectronicsTypeOf(-1), std::nullopt);
    EXPECT_EQ(ElectronicsTypeOf(7), std::nullopt);
    EXPECT_EQ(ElectronicsTypeOf(255), std::nullopt);
    EXPECT_EQ(MaxInterpolation(7), 1024);  // "256 for 0, 1 and 4, else 1024"
    EXPECT_FALSE(IsIndexModeModel(7));
}

TEST(FirmwareVersion, OnlyHighBytesZeroAndOneAreAccepted) {
    struct FirmwareCase {
        int mspVersion;
        bool accepted;
    };
    const FirmwareCase cases[] = {{0x0000, true},  {0x0103, true},  {0x0105, true}, {0x01FF, true},
                                  {0x0200, false}, {0xFF00, false}, {-1, false},    {-2, false}};
    for (const FirmwareCase& c : cases) {
        EXPECT_EQ(FirmwareAccepted(c.mspVersion), c.accepted) << std::hex << c.mspVersion;
    }
}

}  // namespace
}  // namespace korvalin
