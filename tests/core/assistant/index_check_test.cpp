/*
 * Checks the verdict, position and message that CheckIndex derives from one index search and an
 * acceptance profile. A table runs searches against the default profile, whose time-out is 10 s,
 * and a separate test shortens the time-out to show that limit and message both follow the
 * profile. A missing verdict means the check was skipped, which is not the same as a failure.
 */
#include "core/assistant/index_check.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace korvalin {
namespace {

const char* const kIndexTimedOutText =
    "The index mark was not found within 10 s. Move the read head over the index mark and try "
    "again.";

struct IndexCase {
    const char* what;
    IndexSearch search;
    // Empty when the encoder has no index mark to judge.
    std::optional<Verdict> verdict;
    // Expected back on a pass; otherwise dropped, even where the search supplied one.
    std::optional<std::int32_t> position;
    std::string message;
};

class IndexCheckTest : public testing::TestWithParam<IndexCase> {};

TEST_P(IndexCheckTest, CentredInTimePassesWithItsPosition) {
    const IndexCase& c = GetParam();
    const IndexCheck check = CheckIndex(c.search, AcceptanceProfile{});
    EXPECT_EQ(check.verdict, c.verdict) << c.what;
    EXPECT_EQ(check.position, c.position) << c.what;
    EXPECT_EQ(check.message, c.message) << c.what;
}

// The time-out is inclusive: 10.0 s passes, 10.5 s fails. NaN compares false with 10, so a test
// for lateness alone would let it pass. The last row would pass on its 77 at 1.0 s if the missing
// index were not looked at first.
INSTANTIATE_TEST_SUITE_P(
    Table, IndexCheckTest,
    testing::Values(
        IndexCase{"centred early", {true, -1234, 3.0}, Verdict::Pass, -1234, ""},
        IndexCase{"centred at the time-out", {true, 77, 10.0}, Verdict::Pass, 77, ""},
        IndexCase{
            "centred too late", {true, 77, 10.5}, Verdict::Fail, std::nullopt, kIndexTimedOutText},
        IndexCase{"not found",
                  {true, std::nullopt, 10.0},
                  Verdict::Fail,
                  std::nullopt,
                  kIndexTimedOutText},
        IndexCase{"no time measured",
                  {true, 77, std::numeric_limits<double>::quiet_NaN()},
                  Verdict::Fail,
                  std::nullopt,
                  kIndexTimedOutText},
        IndexCase{"no index on this model",
                  {false, 77, 1.0},
                  std::nullopt,
                  std::nullopt,
                  "This encoder has no index mark; the index check is skipped."}));

TEST(IndexCheckTimeOutTest, MessageNamesTheProfilesTimeOut) {
    AcceptanceProfile profile;
    profile.indexTimeoutSeconds = 2.5;
    EXPECT_EQ(CheckIndex({true, std::nullopt, 2.5}, profile).message,
              "The index mark was not found within 2.5 s. Move the read head over the index "
              "mark and try again.");
    EXPECT_EQ(CheckIndex({true, 5, 2.5}, profile).verdict, Verdict::Pass);
}

}  // namespace
}  // namespace korvalin
