// The interpolation prompt and the check of its entry: what opens the prompt again, what is out
// of range on which model, and the register value of an accepted level.
#include "core/commands/interpolation_entry.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace korvalin {
namespace {

using Outcome = InterpolationEntry::Outcome;

// Type codes that stand for three kinds of limit: up to 256, up to 1024, and no range.
constexpr int kVelaC = 1;
constexpr int kOrlaX = 5;
constexpr int kOrlaXn = 6;

const std::string k256 = "Please input an integer between 4 and 256";
const std::string k1024 = "Please input an integer between 4 and 1024";

struct EntryCase {
    std::optional<std::string> text;  // nothing: Cancel
    int typeCode;
    Outcome outcome;
    // Filled only for an entry out of range; the other outcomes are silent.
    std::string message;
    // The register value, which stays 0 unless the entry is accepted.
    std::int32_t depth;
};

class InterpolationEntryTest : public testing::TestWithParam<EntryCase> {};

TEST_P(InterpolationEntryTest, Check) {
    const EntryCase& c = GetParam();
    // The view points into the text of the test row, which outlives the call. A missing text must
    // stay missing, as it stands for Cancel.
    const std::optional<std::string_view> text =
        c.text ? std::optional<std::string_view>(*c.text) : std::nullopt;
    const InterpolationEntry entry = CheckInterpolationEntry(text, c.typeCode);
    EXPECT_EQ(entry.outcome, c.outcome) << '"' << c.text.value_or("<cancel>") << '"';
    EXPECT_EQ(entry.message, c.message);
    EXPECT_EQ(entry.depth, c.depth);
}

// An empty text cancels, but blanks alone are a failed entry. Parsing comes before the range
// check: 2147483647 fits in 32 bits and is out of range, while 2147483648 does not fit and is no
// integer. The level minus 1 must fit as well, so -2147483648 is refused even where no range
// applies, and -2147483647 is the lowest level accepted, giving -2147483648.
INSTANTIATE_TEST_SUITE_P(
    Table, InterpolationEntryTest,
    testing::Values(EntryCase{std::nullopt, kVelaC, Outcome::Cancelled, "", 0},
                    EntryCase{"", kVelaC, Outcome::Cancelled, "", 0},
                    // The register gets the level minus 1.
                    EntryCase{"4", kVelaC, Outcome::Accepted, "", 3},
                    EntryCase{"256", kVelaC, Outcome::Accepted, "", 255},
                    EntryCase{" 100 ", kVelaC, Outcome::Accepted, "", 99},
                    EntryCase{"1024", kOrlaX, Outcome::Accepted, "", 1023},
                    EntryCase{"3", kVelaC, Outcome::OutOfRange, k256, 0},
                    EntryCase{"257", kVelaC, Outcome::OutOfRange, k256, 0},
                    EntryCase{"1024", kVelaC, Outcome::OutOfRange, k256, 0},
                    EntryCase{"1025", kOrlaX, Outcome::OutOfRange, k1024, 0},
                    EntryCase{"-5", kOrlaX, Outcome::OutOfRange, k1024, 0},
                    EntryCase{"2147483647", kVelaC, Outcome::OutOfRange, k256, 0},
                    // Not integers: the prompt opens again without a message.
                    EntryCase{"4.5", kVelaC, Outcome::NotInteger, "", 0},
                    EntryCase{"   ", kVelaC, Outcome::NotInteger, "", 0},
                    EntryCase{"abc", kVelaC, Outcome::NotInteger, "", 0},
                    EntryCase{"1e2", kVelaC, Outcome::NotInteger, "", 0},
                    EntryCase{"0x10", kVelaC, Outcome::NotInteger, "", 0},
                    EntryCase{"2147483648", kVelaC, Outcome::NotInteger, "", 0},
                    EntryCase{"99999999999999999999", kOrlaX, Outcome::NotInteger, "", 0},
                    EntryCase{"-2147483648", kVelaC, Outcome::NotInteger, "", 0},
                    // The index-mode models have no range, but no level wraps around either.
                    EntryCase{"5000", kOrlaXn, Outcome::Accepted, "", 4999},
                    EntryCase{"-2147483647", kOrlaXn, Outcome::Accepted, "", -2147483647 - 1},
                    EntryCase{"-2147483648", kOrlaXn, Outcome::NotInteger, "", 0}));

// The first argument is the register value, so the prompt adds the 1 that the entry check takes
// off: 255 is shown as 256. Confirming the text unchanged therefore writes the same value again.
// The second argument is the highest level and goes into the information line as it is.
TEST(InterpolationPrompt, ShowsTheReportedLevelAndTheModelsLimit) {
    const InputPrompt prompt = InterpolationPrompt(255, 256);
    EXPECT_EQ(prompt.caption, "Input New Interpolation Level");
    EXPECT_EQ(prompt.text, "256");
    EXPECT_EQ(prompt.information, "Enter an integer between 4 and 256");
    EXPECT_EQ(prompt.warning, (std::vector<std::string>{
                                  "Warning:  Changing the interpolation level while operating",
                                  "in closed loop control is not recommended."}));
    EXPECT_EQ(InterpolationPrompt(1023, 1024).information, "Enter an integer between 4 and 1024");
}

}  // namespace
}  // namespace korvalin
