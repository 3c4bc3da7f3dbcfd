// The profile editor's check of its boxes: what it refuses, in the message naming the box and
// what is wrong, every problem at once, and ranges that are the file reader's at both ends.

#include "core/assistant/acceptance_profile_editing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/text/number_format.h"
#include "edited_acceptance_profile.h"

namespace korvalin {
namespace {

using testing_support::EditedAcceptanceProfile;

bool FileReaderKeeps(ProfileNumber number, const std::string& text) {
    const std::string key(ProfileNumberRowOf(number).key);
    const AcceptanceProfileReading reading = ParseAcceptanceProfile(key + "=" + text + "\n");
    const std::string own = key + ": ";
    return std::none_of(reading.messages.begin(), reading.messages.end(),
                        [&](const std::string& message) { return message.starts_with(own); });
}

bool EditorTakes(ProfileNumber number, const std::string& text) {
    ProfileEntries entries = EntriesOf(AcceptanceProfile{});
    entries.texts[ProfileNumberIndex(number)] = text;
    // Its own problem, not a pass limit crossing the default of its partner.
    const std::string own = std::string(FieldOf(number).name) + ": ";
    const ProfileEntryCheck check = CheckProfileEntries(entries);
    return std::none_of(
        check.problems.begin(), check.problems.end(),
        [&](const ProfileEntryProblem& problem) { return problem.message.starts_with(own); });
}

TEST(AcceptanceProfileEditingTest, EntriesOfAProfileCheckBackToIt) {
    const ProfileEntryCheck check = CheckProfileEntries(EntriesOf(EditedAcceptanceProfile()));
    EXPECT_TRUE(check.problems.empty());
    EXPECT_EQ(check.profile, EditedAcceptanceProfile());
}

struct BadEntry {
    const char* what;
    ProfileNumber number;
    const char* typed;
    const char* message;
    std::optional<ProfileNumber> toPutRight = std::nullopt;  // when not the box typed into
};

class BadEntryTest : public testing::TestWithParam<BadEntry> {};

// The box to put right, and the one message about it; no profile.
TEST_P(BadEntryTest, IsRefusedNamingTheBox) {
    ProfileEntries entries = EntriesOf(AcceptanceProfile{});
    entries.texts[ProfileNumberIndex(GetParam().number)] = GetParam().typed;
    const ProfileEntryCheck check = CheckProfileEntries(entries);
    EXPECT_FALSE(check.profile.has_value());
    ASSERT_EQ(check.problems.size(), 1u);
    EXPECT_EQ(check.problems.front().number, GetParam().toPutRight.value_or(GetParam().number));
    EXPECT_EQ(check.problems.front().message, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, BadEntryTest,
    testing::Values(
        BadEntry{"letters", ProfileNumber::OffsetPass, "abc",
                 "Offset pass limit: \"abc\" is not a number."},
        BadEntry{"empty", ProfileNumber::PhaseFail, "  ",
                 "Phase error fail limit: enter a number."},
        BadEntry{"decimalComma", ProfileNumber::DistancePass, "2,5",
                 "Distance error pass limit: \"2,5\" is not a number."},
        BadEntry{"overflow", ProfileNumber::IndexTimeout, "1e400",
                 "Index time-out: \"1e400\" is not a number."},
        BadEntry{"fractionOfACount", ProfileNumber::MinimumTravel, "1000.5",
                 "Minimum travel: \"1000.5\" is not a whole number."},
        BadEntry{"aboveRange", ProfileNumber::PhasePass, " 50 ",
                 "Phase error pass limit: \"50\" is out of range (0 to 45)."},
        BadEntry{"belowRange", ProfileNumber::RatioFailLow, "0.4",
                 "Amplitude ratio fail low: \"0.4\" is out of range (0.5 to 1)."},
        BadEntry{"negative", ProfileNumber::WeakTravelPass, "-1",
                 "Weak travel pass limit: \"-1\" is out of range (0 to 100)."},
        BadEntry{"noTravel", ProfileNumber::MinimumTravel, "0",
                 "Minimum travel: \"0\" is out of range (1 to 2147483647)."},
        BadEntry{"passAboveFail", ProfileNumber::OffsetPass, "12",
                 "Offset: the pass limit 12 is above the fail limit 10; a pass limit cannot be "
                 "beyond its fail limit."},
        // The pass limit is the box to put right, whichever of the two was typed.
        BadEntry{"failBelowPass", ProfileNumber::WeakTravelFail, "1.5",
                 "Weak travel: the pass limit 2 is above the fail limit 1.5; a pass limit cannot "
                 "be beyond its fail limit.",
                 ProfileNumber::WeakTravelPass},
        BadEntry{"lowPassEndBelowLowFailEnd", ProfileNumber::RatioPassLow, "0.85",
                 "Amplitude ratio, low end: the pass limit 0.85 is below the fail limit 0.9; a "
                 "pass limit cannot be beyond its fail limit."}),
    [](const testing::TestParamInfo<BadEntry>& entry) { return std::string(entry.param.what); });

// Every problem is listed at once, in the boxes' order; a pair with an unusable box is not
// compared as well.
TEST(AcceptanceProfileEditingTest, EveryProblemIsListedOnce) {
    ProfileEntries entries = EntriesOf(AcceptanceProfile{});
    entries.texts[ProfileNumberIndex(ProfileNumber::PhaseFail)] = "1";
    entries.texts[ProfileNumberIndex(ProfileNumber::OffsetPass)] = "x";
    entries.texts[ProfileNumberIndex(ProfileNumber::DistanceFail)] = "";
    const ProfileEntryCheck check = CheckProfileEntries(entries);
    ASSERT_EQ(check.problems.size(), 3u);
    EXPECT_EQ(check.problems[0].number, ProfileNumber::OffsetPass);
    EXPECT_EQ(check.problems[1].number, ProfileNumber::DistanceFail);
    EXPECT_EQ(check.problems[2].number, ProfileNumber::PhasePass);
    EXPECT_EQ(check.problems[2].message,
              "Phase error: the pass limit 3 is above the fail limit 1; a pass limit cannot be "
              "beyond its fail limit.");
}

// Whatever the editor takes, the file's reader keeps; what it refuses, the reader would replace:
// at both ends of every range, just inside and just outside.
TEST(AcceptanceProfileEditingTest, EditorRangesAreTheFilesRanges) {
    for (const ProfileNumberRow& row : ProfileNumberRows()) {
        const double step = row.whole ? 1.0 : 1e-6;
        for (const double end : {row.low, row.high}) {
            const std::string inside = FormatRoundTrip(end);
            const std::string outside = FormatRoundTrip(end == row.low ? end - step : end + step);
            EXPECT_TRUE(EditorTakes(row.number, inside)) << row.key << " " << inside;
            EXPECT_TRUE(FileReaderKeeps(row.number, inside)) << row.key << " " << inside;
            EXPECT_FALSE(EditorTakes(row.number, outside)) << row.key << " " << outside;
            EXPECT_FALSE(FileReaderKeeps(row.number, outside)) << row.key << " " << outside;
        }
    }
}

}  // namespace
}  // namespace korvalin
