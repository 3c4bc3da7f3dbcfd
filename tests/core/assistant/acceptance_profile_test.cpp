#include "core/assistant/acceptance_profile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace korvalin {
namespace {

// The writer must produce this text byte for byte, including "\r\n" and short number forms such as
// 0.9. It has 34 lines and 15 keys; tests below rely on both counts, and messages about values
// follow the order of the keys here.
const char* const kDefaultProfileText =
    "# Acceptance limits of the installation assistant. Each figure has a pass and a fail\r\n"
    "# limit; a result between the two is marginal. A value that cannot be used is replaced\r\n"
    "# by its default when the file is read, and the program says which.\r\n"
    "\r\n"
    "# Signal strength over the travel: the weakest band that passes (optimal, good or\r\n"
    "# marginal), and the share of the travel in percent allowed below it or above the\r\n"
    "# over-signal level.\r\n"
    "strength_pass_band=good\r\n"
    "weak_travel_pass_percent=2\r\n"
    "weak_travel_fail_percent=10\r\n"
    "\r\n"
    "# X and Y signal offsets in percent of full scale, either sign.\r\n"
    "offset_pass_percent=5\r\n"
    "offset_fail_percent=10\r\n"
    "\r\n"
    "# Amplitude ratio Y/X: passes inside the pass range, fails outside the fail range.\r\n"
    "amplitude_ratio_pass_low=0.95\r\n"
    "amplitude_ratio_pass_high=1.05\r\n"
    "amplitude_ratio_fail_low=0.9\r\n"
    "amplitude_ratio_fail_high=1.1\r\n"
    "\r\n"
    "# Phase error in degrees, either sign.\r\n"
    "phase_error_pass_degrees=3\r\n"
    "phase_error_fail_degrees=6\r\n"
    "\r\n"
    "# Travel in counts the strength survey needs; a shorter one fails.\r\n"
    "minimum_travel_counts=1000\r\n"
    "\r\n"
    "# Seconds the index search may take.\r\n"
    "index_timeout_seconds=10\r\n"
    "\r\n"
    "# Error over a known distance in ppm (millionths of the distance), either sign.\r\n"
    "distance_error_pass_ppm=50\r\n"
    "distance_error_fail_ppm=200\r\n";

// A user's profile that differs from the defaults in every value; its distance limits are both
// above the default fail limit, so that one of them falling back crosses the pair.
AcceptanceProfile CustomProfile() {
    // Each pair keeps its pass limit inside its fail limit, for example 0.92 below 0.96 and 1.04
    // below 1.08, so the unedited text reads back without a message.
    AcceptanceProfile p;
    p.strengthPassBand = SignalBand::Optimal;
    p.weakTravelPercent = {1.0, 5.0};
    p.offsetPercent = {4.0, 8.0};
    p.amplitudeRatio = {0.96, 1.04, 0.92, 1.08};
    p.phaseErrorDegrees = {2.0, 5.0};
    p.minimumTravelCounts = 2000;
    p.indexTimeoutSeconds = 20.0;
    p.distanceErrorPpm = {300.0, 500.0};
    return p;
}

TEST(AcceptanceProfileTest, DefaultsAreTheDocumentedLimits) {
    // The numbers are repeated here and not taken from the text, so changing a default means
    // changing this test and kDefaultProfileText together.
    const AcceptanceProfile p;
    EXPECT_EQ(p.strengthPassBand, SignalBand::Good);
    EXPECT_EQ(p.weakTravelPercent, (UpperLimits{2.0, 10.0}));
    EXPECT_EQ(p.offsetPercent, (UpperLimits{5.0, 10.0}));
    EXPECT_EQ(p.amplitudeRatio, (RangeLimits{0.95, 1.05, 0.90, 1.10}));
    EXPECT_EQ(p.phaseErrorDegrees, (UpperLimits{3.0, 6.0}));
    EXPECT_EQ(p.minimumTravelCounts, 1000);
    EXPECT_EQ(p.indexTimeoutSeconds, 10.0);
    EXPECT_EQ(p.distanceErrorPpm, (UpperLimits{50.0, 200.0}));
}

TEST(AcceptanceProfileTest, DefaultsGiveTheKnownFileAndReadBackWithoutMessages) {
    // Writing and reading are each checked against the fixed text, so an error that the writer and
    // the reader share cannot cancel out.
    EXPECT_EQ(AcceptanceProfileText(AcceptanceProfile{}), kDefaultProfileText);
    const AcceptanceProfileReading reading = ParseAcceptanceProfile(kDefaultProfileText);
    EXPECT_EQ(reading.profile, AcceptanceProfile{});
    EXPECT_EQ(reading.messages, std::vector<std::string>{});
}

TEST(AcceptanceProfileTest, TextRoundTripsEveryValueExactly) {
    AcceptanceProfile awkward = CustomProfile();
    // The sum is 0.30000000000000004 and not 0.3; a text with fewer digits would read back as a
    // neighbouring number and fail the exact comparison.
    awkward.offsetPercent.pass = 0.1 + 0.2;  // needs all 17 digits
    // The next double above 1, still inside the range 1 to 2 and below the fail limit 1.08, so no
    // fallback can interfere.
    awkward.amplitudeRatio.passHigh = 1.0000000000000002;
    // A third has no finite form in decimal or binary, so this also depends on enough digits being
    // written.
    awkward.indexTimeoutSeconds = 10.0 / 3.0;
    for (const AcceptanceProfile& profile : {CustomProfile(), awkward}) {
        const AcceptanceProfileReading reading =
            ParseAcceptanceProfile(AcceptanceProfileText(profile));
        EXPECT_EQ(reading.profile, profile);
        EXPECT_EQ(reading.messages, std::vector<std::string>{});
    }
}

// The entries a report lists are the file's key=value lines, in its order; only the band is a
// name.
TEST(AcceptanceProfileTest, EntriesAreTheFilesValueLines) {
    const AcceptanceProfile profile = CustomProfile();
    std::string valueLines;
    for (const AcceptanceProfileEntry& entry : AcceptanceProfileEntries(profile)) {
        valueLines += std::string(entry.key) + "=" + entry.value + "\r\n";
        EXPECT_EQ(entry.number, entry.key != "strength_pass_band") << entry.key;
    }
    std::string fileLines;
    std::istringstream file(AcceptanceProfileText(profile));
    for (std::string line; std::getline(file, line);) {
        if (!line.starts_with("#") && line != "\r") {
            fileLines += line + "\n";
        }
    }
    EXPECT_EQ(valueLines, fileLines);
}

TEST(AcceptanceProfileTest, LinesMayEndInLfAndCarryBlanksAndAnyCaseOfTheBand) {
    std::string text = AcceptanceProfileText(CustomProfile());
    // Taking out every carriage return leaves lines that end in "\n" alone.
    std::erase(text, '\r');
    // Both replaced texts are 26 characters long, the length passed to replace. Blanks before the
    // key, around the equals sign and after the value must be dropped, and the band is matched
    // without regard to case.
    text.replace(text.find("strength_pass_band=optimal"), 26, "\t strength_pass_band = OPTIMAL ");
    // 2e3 counts as a whole number because its value is 2000; the way it is written does not
    // matter.
    text.replace(text.find("minimum_travel_counts=2000"), 26, "minimum_travel_counts = 2e3\t");
    const AcceptanceProfileReading reading = ParseAcceptanceProfile(text);
    EXPECT_EQ(reading.profile, CustomProfile());
    EXPECT_EQ(reading.messages, std::vector<std::string>{});
}

// One line of the custom profile's file replaced (or removed, when `replacement` is empty).
struct FallbackCase {
    // Becomes part of the test name, so it must be unique in the table and made of letters, digits
    // and spaces.
    const char* what;
    // Given without its line ending and spelled exactly as the writer puts it out for the custom
    // profile.
    const char* line;
    const char* replacement;
    // The complete list in order; an empty one means that the edit is accepted without a word.
    std::vector<std::string> messages;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*expect)(AcceptanceProfile&);  // the custom profile's change
};

std::string CustomTextWith(const FallbackCase& c) {
    std::string text = AcceptanceProfileText(CustomProfile());
    // With the line ending included, "offset_pass_percent=4" cannot match the start of a longer
    // number, and removing the line leaves no blank one behind.
    const std::string line = std::string(c.line) + "\r\n";
    const std::size_t at = text.find(line);
    // This names the line that was not found. The replace below then throws std::out_of_range, so
    // a case with a stale line cannot run on unedited text.
    EXPECT_NE(at, std::string::npos) << c.line;
    // An empty replacement gets no line ending, so the key is gone altogether. This differs from
    // "key=" with nothing after it, which is reported as not a number.
    const std::string replacement = *c.replacement ? std::string(c.replacement) + "\r\n" : "";
    return text.replace(at, line.size(), replacement);
}

class AcceptanceFallbackTest : public testing::TestWithParam<FallbackCase> {};

TEST_P(AcceptanceFallbackTest, OnlyTheUnusableValueFallsBackAndIsReported) {
    const FallbackCase& c = GetParam();
    // Starting from the custom profile means the comparison also proves that every value the case
    // does not name was kept.
    AcceptanceProfile expected = CustomProfile();
    c.expect(expected);
    const AcceptanceProfileReading reading = ParseAcceptanceProfile(CustomTextWith(c));
    EXPECT_EQ(reading.profile, expected);
    EXPECT_EQ(reading.messages, c.messages);
}

// The cases go from single values (missing, not a number, out of range, not whole) to pairs that
// are valid one by one but contradict each other. The last case sets pass and fail both to 5:
// equal limits are accepted, which leaves no marginal zone.
INSTANTIATE_TEST_SUITE_P(
    Table, AcceptanceFallbackTest,
    testing::Values(
        FallbackCase{"missing key",
                     "offset_fail_percent=8",
                     "",
                     {"offset_fail_percent: missing; using 10"},
                     [](AcceptanceProfile& p) { p.offsetPercent.fail = 10.0; }},
        FallbackCase{"not a number",
                     "phase_error_fail_degrees=5",
                     "phase_error_fail_degrees=abc",
                     {"phase_error_fail_degrees: \"abc\" is not a number; using 6"},
                     [](AcceptanceProfile& p) { p.phaseErrorDegrees.fail = 6.0; }},
        FallbackCase{"empty value",
                     "index_timeout_seconds=20",
                     "index_timeout_seconds=",
                     {"index_timeout_seconds: \"\" is not a number; using 10"},
                     [](AcceptanceProfile& p) { p.indexTimeoutSeconds = 10.0; }},
        FallbackCase{"number with a unit",
                     "index_timeout_seconds=20",
                     "index_timeout_seconds=20 s",
                     {"index_timeout_seconds: \"20 s\" is not a number; using 10"},
                     [](AcceptanceProfile& p) { p.indexTimeoutSeconds = 10.0; }},
        FallbackCase{"above its range",
                     "offset_pass_percent=4",
                     "offset_pass_percent=150",
                     {"offset_pass_percent: \"150\" is out of range (0 to 100); using 5"},
                     [](AcceptanceProfile& p) { p.offsetPercent.pass = 5.0; }},
        FallbackCase{"below its range",
                     "amplitude_ratio_fail_low=0.92",
                     "amplitude_ratio_fail_low=0.4",
                     {"amplitude_ratio_fail_low: \"0.4\" is out of range (0.5 to 1); using 0.9"},
                     [](AcceptanceProfile& p) { p.amplitudeRatio.failLow = 0.9; }},
        FallbackCase{"negative",
                     "distance_error_pass_ppm=300",
                     "distance_error_pass_ppm=-1",
                     {"distance_error_pass_ppm: \"-1\" is out of range (0 to 1000000); using 50"},
                     [](AcceptanceProfile& p) { p.distanceErrorPpm.pass = 50.0; }},
        FallbackCase{"counts not whole",
                     "minimum_travel_counts=2000",
                     "minimum_travel_counts=1000.5",
                     {"minimum_travel_counts: \"1000.5\" is not a whole number; using 1000"},
                     [](AcceptanceProfile& p) { p.minimumTravelCounts = 1000; }},
        FallbackCase{"no counts",
                     "minimum_travel_counts=2000",
                     "minimum_travel_counts=0",
                     {"minimum_travel_counts: \"0\" is out of range (1 to 2147483647); using 1000"},
                     [](AcceptanceProfile& p) { p.minimumTravelCounts = 1000; }},
        FallbackCase{"band that passes everything",
                     "strength_pass_band=optimal",
                     "strength_pass_band=poor",
                     {"strength_pass_band: \"poor\" is not one of optimal, good, marginal; "
                      "using good"},
                     [](AcceptanceProfile& p) { p.strengthPassBand = SignalBand::Good; }},
        FallbackCase{"pass above fail",
                     "offset_pass_percent=4",
                     "offset_pass_percent=9",
                     {"offset_pass_percent 9 is above offset_fail_percent 8; using 5 and 10"},
                     [](AcceptanceProfile& p) {
                         // A crossed pair falls back as a whole. The fail limit 8 was usable by
                         // itself, yet it becomes 10 together with the pass limit.
                         p.offsetPercent = {5.0, 10.0};
                     }},
        FallbackCase{"lower pass limit below lower fail limit",
                     "amplitude_ratio_pass_low=0.96",
                     "amplitude_ratio_pass_low=0.91",
                     {"amplitude_ratio_pass_low 0.91 is below amplitude_ratio_fail_low 0.92; "
                      "using 0.95 and 0.9"},
                     [](AcceptanceProfile& p) {
                         // 0.91 is within 0.5 to 1 but lies below the fail limit 0.92. Only the
                         // lower pair falls back; the upper limits stay at 1.04 and 1.08.
                         p.amplitudeRatio.passLow = 0.95;
                         p.amplitudeRatio.failLow = 0.9;
                     }},
        FallbackCase{"fallback that crosses the pair",
                     "distance_error_fail_ppm=500",
                     "distance_error_fail_ppm=x",
                     {"distance_error_fail_ppm: \"x\" is not a number; using 200",
                      "distance_error_pass_ppm 300 is above distance_error_fail_ppm 200; using "
                      "50 and 200"},
                     [](AcceptanceProfile& p) {
                         // Pairs are compared after single values have fallen back. The unreadable
                         // fail limit becomes 200, the user's pass limit 300 is now above it, and
                         // so both take their defaults and a second message follows.
                         p.distanceErrorPpm = {50.0, 200.0};
                     }},
        FallbackCase{"equal limits are meant",
                     "phase_error_pass_degrees=2",
                     "phase_error_pass_degrees=5",
                     {},
                     [](AcceptanceProfile& p) { p.phaseErrorDegrees.pass = 5.0; }}),
    [](const testing::TestParamInfo<FallbackCase>& p) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "missing key"
        // becomes "missing_key".
        std::string name = p.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST(AcceptanceProfileTest, LinesThatGiveNoValueAreReportedByNumberAndDoNotCount) {
    const std::string text =
        "# comment = not a key\r\n"
        "\r\n"
        "garbage\r\n"
        "colour=blue\r\n" +
        AcceptanceProfileText(CustomProfile()) + "offset_pass_percent=1\r\n";
    const std::size_t lastLine = 4 + 34 + 1;
    const AcceptanceProfileReading reading = ParseAcceptanceProfile(text);
    // The repeated key says 1, but the pass limit stays at the 4 given first.
    EXPECT_EQ(reading.profile, CustomProfile());
    EXPECT_EQ(reading.messages,
              (std::vector<std::string>{
                  "line 3: \"garbage\" is not a key=value line; ignored",
                  "line 4: \"colour\" is not a known key; ignored",
                  "line " + std::to_string(lastLine) +
                      ": offset_pass_percent is given again; the first value is kept"}));
}

TEST(AcceptanceProfileTest, LongGarbageIsQuotedShortenedAtACharacterBoundary) {
    // 39 letters, then a two-byte character across the cut.
    const std::string line = std::string(39, 'a') + "\xC3\xA9" + std::string(100, 'b');
    // The letters fill bytes 1 to 39 and the character takes bytes 40 and 41. A cut after byte 40
    // would leave half a character, so the quotation goes back to 39 letters. The full default
    // text follows so that no key is missing.
    const AcceptanceProfileReading reading =
        ParseAcceptanceProfile(line + "\r\n" + AcceptanceProfileText(AcceptanceProfile{}));
    // Without this stop, front() on an empty list would be undefined behaviour.
    ASSERT_FALSE(reading.messages.empty());
    EXPECT_EQ(reading.messages.front(),
              "line 1: \"" + std::string(39, 'a') + "...\" is not a key=value line; ignored");
}

TEST(AcceptanceProfileTest, EmptyTextGivesTheDefaultsWithEveryKeyMissing) {
    const AcceptanceProfileReading reading = ParseAcceptanceProfile("");
    EXPECT_EQ(reading.profile, AcceptanceProfile{});
    // One message for each of the 15 keys and none about pairs, since the defaults do not cross.
    // The first and last messages show that the order is that of the file.
    ASSERT_EQ(reading.messages.size(), 15u);
    EXPECT_EQ(reading.messages.front(), "strength_pass_band: missing; using good");
    EXPECT_EQ(reading.messages.back(), "distance_error_fail_ppm: missing; using 200");
}

}  // namespace
}  // namespace korvalin
