/*
 * Checks how the settings directory is chosen from two base paths, which the table passes as
 * arguments so that the process environment need not change. An absolute XDG_CONFIG_HOME wins; a
 * null, empty or relative one gives way to .config under the home directory, and with neither base
 * the result is empty.
 */
#include "core/settings/settings_directory.h"

#include <gtest/gtest.h>

namespace korvalin {
namespace {

struct DirectoryCase {
    const char* xdgConfigHome;
    const char* home;
    const char* expected;
};

class SettingsDirectoryTest : public testing::TestWithParam<DirectoryCase> {};

TEST_P(SettingsDirectoryTest, FollowsTheBaseDirectoryConvention) {
    const DirectoryCase& c = GetParam();
    EXPECT_EQ(SettingsDirectoryFrom(c.xdgConfigHome, c.home), std::filesystem::path(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Table, SettingsDirectoryTest,
    testing::Values(DirectoryCase{"/cfg", "/home/u", "/cfg/korvalin"},
                    DirectoryCase{nullptr, "/home/u", "/home/u/.config/korvalin"},
                    DirectoryCase{"", "/home/u", "/home/u/.config/korvalin"},
                    DirectoryCase{"relative/cfg", "/home/u", "/home/u/.config/korvalin"},
                    DirectoryCase{"/cfg", nullptr, "/cfg/korvalin"},
                    DirectoryCase{nullptr, nullptr, ""}, DirectoryCase{nullptr, "", ""}));

TEST(DefaultSettingsDirectory, EndsInKorvalinUnderSomeAbsoluteBase) {
    const auto directory = DefaultSettingsDirectory();
    // An empty path is a valid answer when no base directory is known, so the test skips instead
    // of failing.
    if (directory.empty()) {
        GTEST_SKIP() << "no home directory in this environment";
    }
    EXPECT_TRUE(directory.is_absolute());
    EXPECT_EQ(directory.filename(), "korvalin");
}

}  // namespace
}  // namespace korvalin
