/*
 * Tests the two text files that hold the settings, from formatting and parsing strings up to
 * saving and loading in a temporary directory. korv2.ini has twelve keyed lines followed by one
 * line per grating, and grating2.ini has one name per line. Many reader tests write CustomSettings
 * to lines, change some of them and parse the result with ParseLines. A bad value makes the parser
 * refuse everything with nullopt, just as LoadSettings falls back to the defaults as a whole.
 * Names are treated more leniently: missing ones are rebuilt and surplus ones dropped.
 */
#include "core/settings/settings_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/text/text_lines.h"
#include "core/text/whole_file.h"
#include "temp_directory.h"

namespace korvalin {
namespace {

using testing_support::TempDirectory;

// The order of the lines is part of the format, because the reader goes by position and not by
// key. The four lines without a key are the gratings announced by numgratings.
const char* const kDefaultSettingsText =
    "lissplot=79\r\n"
    "positionplot=4\r\n"
    "gratingpitch=20\r\n"
    "encodertype=2\r\n"
    "unittype=0\r\n"
    "digits=0\r\n"
    "units=counts\r\n"
    "signalplot=119\r\n"
    "gratingindex=0\r\n"
    "encoderplottype=2\r\n"
    "positionplottype=0\r\n"
    "numgratings=4\r\n"
    "10000\r\n"
    "16384\r\n"
    "32768\r\n"
    "65536\r\n";

const char* const kDefaultGratingText =
    " 19.05mm - 10,000 CPR at x4 interp\r\n"
    " 31.75mm - 16,384 CPR at x4 interp\r\n"
    " 57.15mm - 32,768 CPR at x4 interp\r\n"
    " 107.95mm - 65,536 CPR at x4 interp\r\n";

// A user's settings that differ from the defaults in every field, with two custom gratings.
Settings CustomSettings() {
    Settings s;
    s.lissplot = 500;
    s.positionplot = 2.5f;
    s.gratingpitch = 20.13f;
    s.encodertype = 1;
    s.unittype = 4;
    s.positionDecimals = 8;
    s.units = "deg";
    s.signalplot = 1000;
    s.gratingindex = 5;
    s.signalsShown = 0;
    s.plotsShown = 2;
    s.numgratings = 6;
    s.gratings[4] = 40000;
    s.gratings[5] = 4294967295u;
    s.gratingNames.push_back(" 57.15mm - 40,000 CPR at x4 interp");
    s.gratingNames.push_back(" 1mm - 4,294,967,295 CPR at x4 interp");
    // The CPR is not written to the file; the reader takes it from the selected grating. It must
    // therefore equal gratings[5] here, or a saved and reloaded record would not compare equal.
    s.currentCpr = 4294967295u;
    return s;
}

// The lines of CustomSettings' file, for tests that change one of them.
std::vector<std::string> CustomLines() {
    // Indices 0 to 11 are the keyed lines, with gratingindex at 8 and numgratings at 11; 12 to 17
    // are the six gratings.
    return SplitLines(SettingsFileText(CustomSettings()));
}

// The default names text has four names for the six custom gratings. That is still accepted,
// because the reader builds the missing names itself, so tests of other fields need not supply
// them.
std::optional<Settings> ParseLines(const std::vector<std::string>& lines,
                                   const std::string& gratingText = kDefaultGratingText) {
    return ParseSettingsFiles(JoinLinesCrLf(lines), gratingText);
}

void WriteFile(const std::filesystem::path& file, const std::string& contents) {
    // Binary mode keeps the line ends exactly as given on every platform.
    std::ofstream(file, std::ios::binary) << contents;
}

TEST(SettingsFileText, DefaultsGiveTheSixteenKnownLines) {
    const std::string text = SettingsFileText(Settings{});
    EXPECT_EQ(text, kDefaultSettingsText);
    EXPECT_EQ(SplitLines(text).size(), 16u);
    EXPECT_EQ(GratingFileText(Settings{}), kDefaultGratingText);
}

struct RealLineCase {
    float positionplot;
    float gratingpitch;
    const char* positionLine;
    const char* pitchLine;
};

class RealLinesTest : public testing::TestWithParam<RealLineCase> {};

// positionplot keeps 15 significant digits of the float, gratingpitch 6.
TEST_P(RealLinesTest, WritesTheFloatsDoubleExpansion) {
    Settings s;
    s.positionplot = GetParam().positionplot;
    s.gratingpitch = GetParam().gratingpitch;
    const auto lines = SplitLines(SettingsFileText(s));
    EXPECT_EQ(lines[1], GetParam().positionLine);
    EXPECT_EQ(lines[2], GetParam().pitchLine);
}

// The float 1.1f is really 1.100000023841857..., which shows at 15 digits but would vanish at 6.
// For the same reason 0.00001f appears as 9.99999974737875E-6 in one line and as 1E-5 in the
// other. Exponents are written without padding zeros.
INSTANTIATE_TEST_SUITE_P(
    Table, RealLinesTest,
    testing::Values(
        RealLineCase{2.5f, 20.0f, "positionplot=2.5", "gratingpitch=20"},
        RealLineCase{1.1f, 20.13f, "positionplot=1.10000002384186", "gratingpitch=20.13"},
        RealLineCase{70.0f, 1.2345678f, "positionplot=70", "gratingpitch=1.23457"},
        RealLineCase{0.00001f, 1e-5f, "positionplot=9.99999974737875E-6", "gratingpitch=1E-5"}));

TEST(SettingsFiles, CustomGratingsSurviveSaveAndLoad) {
    TempDirectory dir;
    const Settings saved = CustomSettings();
    ASSERT_TRUE(SaveSettings(dir.Path(), saved));
    // Exact equality holds because the chosen reals survive their rounding: 20.13f is written as
    // 20.13, which reads back as the same float. A pitch with more than six significant digits
    // could come back changed.
    EXPECT_EQ(LoadSettings(dir.Path()), saved);
}

TEST(SettingsFiles, FirstRunLoadsDefaultsAndFirstSaveCreatesTheDirectory) {
    TempDirectory dir;
    // Neither of the two levels exists yet, so loading has to cope with a missing directory and
    // saving has to create both.
    const auto settingsDir = dir.Path() / "config" / "korvalin";
    const Settings loaded = LoadSettings(settingsDir);
    EXPECT_EQ(loaded, Settings{});
    EXPECT_EQ(loaded.units, "counts");
    EXPECT_EQ(loaded.gratingNames, StandardGratingNames());

    ASSERT_TRUE(SaveSettings(settingsDir, loaded));
    EXPECT_EQ(ReadWholeFile(settingsDir / "korv2.ini", 4096), kDefaultSettingsText);
    EXPECT_EQ(ReadWholeFile(settingsDir / "grating2.ini", 4096), kDefaultGratingText);
    // Exactly two entries also means that the save left no temporary file behind.
    EXPECT_EQ(TempDirectory::Entries(settingsDir),
              (std::vector<std::string>{"grating2.ini", "korv2.ini"}));
}

TEST(SettingsFiles, MissingGratingFileDiscardsTheWholeSettingsFile) {
    TempDirectory dir;
    ASSERT_TRUE(SaveSettings(dir.Path(), CustomSettings()));
    // The numbers in korv2.ini are still intact, yet nothing of them is used. A missing names file
    // is thus treated differently from an empty one, which the parser accepts.
    std::filesystem::remove(dir.Path() / "grating2.ini");
    EXPECT_EQ(LoadSettings(dir.Path()), Settings{});
}

TEST(SettingsFiles, OversizedOrSpecialFilesGiveDefaults) {
    TempDirectory dir;
    ASSERT_TRUE(SaveSettings(dir.Path(), CustomSettings()));
    // Trailing lines are ignored by the positional reader, so only the size bound refuses this.
    WriteFile(dir.Path() / "korv2.ini",
              SettingsFileText(CustomSettings()) + std::string(kMaxSettingsFileBytes, '\n'));
    EXPECT_EQ(LoadSettings(dir.Path()), Settings{});

    std::filesystem::remove(dir.Path() / "korv2.ini");
    // A directory under the file's name exists but cannot be read as a file, and must count as
    // unreadable.
    std::filesystem::create_directory(dir.Path() / "korv2.ini");
    EXPECT_EQ(LoadSettings(dir.Path()), Settings{});
}

TEST(SettingsFiles, SaveIntoAnImpossibleDirectoryFailsQuietly) {
    TempDirectory dir;
    WriteFile(dir.Path() / "plainfile", "x");
    // A regular file stands where a parent directory is needed, so the directory cannot be
    // created. An empty path, which stands for no settings directory, is refused as well.
    EXPECT_FALSE(SaveSettings(dir.Path() / "plainfile" / "korvalin", Settings{}));
    EXPECT_FALSE(SaveSettings({}, Settings{}));
}

TEST(SettingsFiles, FailedSettingsWriteLeavesGratingFileUnwrittenAndNoTemporary) {
    TempDirectory dir;
    // The directory blocks the name korv2.ini, so the write of the settings file fails. That
    // grating2.ini does not appear shows that the settings file is written first and that its
    // failure ends the save.
    std::filesystem::create_directory(dir.Path() / "korv2.ini");
    EXPECT_FALSE(SaveSettings(dir.Path(), CustomSettings()));
    EXPECT_EQ(TempDirectory::Entries(dir.Path()), std::vector<std::string>{"korv2.ini"});
}

TEST(SettingsFiles, FailedGratingWriteKeepsTheOldGratingFile) {
    TempDirectory dir;
    ASSERT_TRUE(SaveSettings(dir.Path(), Settings{}));
    std::filesystem::remove(dir.Path() / "grating2.ini");
    // This time the second file is blocked. The save must report failure, leave what stands under
    // that name alone and clean up its temporary file.
    std::filesystem::create_directory(dir.Path() / "grating2.ini");
    EXPECT_FALSE(SaveSettings(dir.Path(), CustomSettings()));
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "grating2.ini"));
    EXPECT_EQ(TempDirectory::Entries(dir.Path()),
              (std::vector<std::string>{"grating2.ini", "korv2.ini"}));
}

TEST(SettingsWriter, KeepsEveryWriteInsideTheGratingTable) {
    Settings s = CustomSettings();
    // The gratings array holds 100 entries, so the writer limits the count before it loops over
    // the table. The line written must carry the limited count too, or the reader would look for
    // 150 gratings: 12 keyed lines plus 100 gratings make 112 lines.
    s.numgratings = 150;
    s.gratingNames.resize(150, "name");
    const auto lines = SplitLines(SettingsFileText(s));
    EXPECT_EQ(lines[11], "numgratings=100");
    EXPECT_EQ(lines.size(), 12u + 100u);
    EXPECT_EQ(SplitLines(GratingFileText(s)).size(), 100u);

    // A negative count is written as no gratings at all, leaving the twelve keyed lines.
    s.numgratings = -3;
    EXPECT_EQ(SplitLines(SettingsFileText(s)).size(), 12u);
}

TEST(SettingsReader, ReadsByPositionWithoutComparingKeys) {
    auto lines = CustomLines();
    // Without blanks this is "lissplot=100", and cutting the nine characters of "lissplot=" leaves
    // "100".
    lines[0] = "lis splot = 100";  // blanks go, then nine characters are cut
    // The key is six characters long, as "units=" is, so any six characters do; the blanks inside
    // the value disappear as well.
    lines[6] = "XXXXXX m i c r o n s";
    lines[12] = "  10000 ";  // grating lines keep blanks around the number
    const auto s = ParseLines(lines);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->lissplot, 100);
    EXPECT_EQ(s->units, "microns");
    EXPECT_EQ(s->gratings[0], 10000u);
}

TEST(SettingsReader, AcceptsEveryLineEnd) {
    const std::string crlf = SettingsFileText(CustomSettings());
    const std::string names = GratingFileText(CustomSettings());
    for (const char* end : {"\n", "\r"}) {
        std::string text = crlf;
        std::string nameText = names;
        for (std::string* t : {&text, &nameText}) {
            // The search goes on from the replaced position; a lone "\n" or "\r" put there cannot
            // be matched again as the same line end, so the loop terminates.
            for (auto at = t->find("\r\n"); at != std::string::npos; at = t->find("\r\n", at)) {
                t->replace(at, 2, end);
            }
        }
        EXPECT_EQ(ParseSettingsFiles(text, nameText), CustomSettings()) << "line end " << int(*end);
    }
    // No line end after the last line.
    EXPECT_EQ(ParseSettingsFiles(crlf.substr(0, crlf.size() - 2), names), CustomSettings());
}

TEST(SettingsReader, SelectedGratingSetsCurrentCpr) {
    auto lines = CustomLines();
    // Index 4 is the fifth grating, the first custom one, with 40000 counts.
    lines[8] = "gratingindex=4";
    const auto s = ParseLines(lines);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->currentCpr, 40000u);
}

TEST(SettingsReader, AcceptsAFullTableOfGratings) {
    auto lines = CustomLines();
    // Keeps the keyed lines and drops the six gratings, so that the hundred new ones start at
    // index 12. The last of them is 1000 + 99 = 1099.
    lines.resize(12);
    lines[11] = "numgratings=100";
    for (int k = 0; k < 100; ++k) {
        lines.push_back(std::to_string(1000 + k));
    }
    lines[8] = "gratingindex=99";
    const auto s = ParseLines(lines);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->gratings[99], 1099u);
    EXPECT_EQ(s->currentCpr, 1099u);
}

struct BadFileCase {
    const char* what;
    std::size_t line;
    const char* text;  // replaces the line; null cuts the file before it
};

class SettingsReaderFallbackTest : public testing::TestWithParam<BadFileCase> {};

// Each file is the custom one with one line changed; none may leave anything of it behind.
TEST_P(SettingsReaderFallbackTest, RefusesTheWholeFile) {
    auto lines = CustomLines();
    const BadFileCase& c = GetParam();
    if (c.text != nullptr) {
        lines[c.line] = c.text;
    } else {
        lines.resize(c.line);
    }
    EXPECT_EQ(ParseLines(lines), std::nullopt) << c.what;
}

// Keys are not compared, so a misplaced line is caught by its value: nine characters cut from
// "positionplot=4" leave "lot=4", which is no integer. "unit" is shorter than the nine characters
// to cut. 1e39 exceeds the largest float, about 3.4e38, and 4294967296 is one more than 32 bits
// hold. In a grating line an inner blank is an error, unlike in the keyed lines. Cutting before
// index 11 removes the numgratings line.
INSTANTIATE_TEST_SUITE_P(
    Table, SettingsReaderFallbackTest,
    testing::Values(BadFileCase{"key of the next line in line 1", 0, "positionplot=4"},
                    BadFileCase{"integer with a point", 0, "lissplot=79.5"},
                    BadFileCase{"empty value", 3, "encodertype="},
                    BadFileCase{"line shorter than its key", 4, "unit"},
                    BadFileCase{"real that is text", 1, "positionplot=abc"},
                    BadFileCase{"real beyond float", 2, "gratingpitch=1e39"},
                    BadFileCase{"value of the last keyed line", 10, "positionplottype=x"},
                    BadFileCase{"too many gratings", 11, "numgratings=101"},
                    BadFileCase{"negative grating count", 11, "numgratings=-1"},
                    BadFileCase{"no gratings", 11, "numgratings=0"},
                    BadFileCase{"more gratings than lines", 11, "numgratings=7"},
                    BadFileCase{"index past the gratings", 8, "gratingindex=6"},
                    BadFileCase{"negative index", 8, "gratingindex=-1"},
                    BadFileCase{"grating with inner blank", 13, "16 384"},
                    BadFileCase{"negative grating", 13, "-16384"},
                    BadFileCase{"grating beyond 32 bits", 13, "4294967296"},
                    BadFileCase{"only eleven lines", 11, nullptr}));

TEST(SettingsReader, RefusesMoreNamesThanTheTableHolds) {
    // The limit applies to the names file itself, although the settings announce just six
    // gratings. With 100 names the file is accepted.
    std::vector<std::string> names(101, " name");
    EXPECT_EQ(ParseLines(CustomLines(), JoinLinesCrLf(names)), std::nullopt);
    names.resize(100);
    EXPECT_TRUE(ParseLines(CustomLines(), JoinLinesCrLf(names)).has_value());
}

struct NamesCase {
    const char* what;
    std::vector<std::string> gratingLines;  // replace the custom file's, from line 12 on
    std::vector<std::string> names;         // "grating2.ini"
    std::vector<std::string> expected;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to print the parameter,
// so a failing case shows its label.
void PrintTo(const NamesCase& c, std::ostream* os) {
    *os << c.what;
}

class GratingNamesTest : public testing::TestWithParam<NamesCase> {};

// The units dialog selects a grating by the index of its name: whatever the names file holds,
// each grating read has exactly one name, in its place.
TEST_P(GratingNamesTest, MatchTheGratingsOneForOne) {
    const NamesCase& c = GetParam();
    auto lines = CustomLines();
    // The count written next must match the lines appended below. The custom selection, index 5,
    // would lie outside the shorter lists and have the whole file refused, hence index 0.
    lines.resize(12);
    lines[11] = "numgratings=" + std::to_string(c.gratingLines.size());
    lines[8] = "gratingindex=0";
    lines.insert(lines.end(), c.gratingLines.begin(), c.gratingLines.end());
    const auto s = ParseLines(lines, JoinLinesCrLf(c.names));
    ASSERT_TRUE(s.has_value()) << c.what;
    EXPECT_EQ(s->gratingNames, c.expected) << c.what;
    // Written back, the names file holds the same names again.
    EXPECT_EQ(SplitLines(GratingFileText(*s)), c.expected) << c.what;
}

const std::vector<std::string> kStandardLines{"10000", "16384", "32768", "65536"};
const std::vector<std::string> kSixLines{"10000", "16384", "32768", "65536", "40000", "4294967295"};
const std::string kFifth = " 57.15mm - 40,000 CPR at x4 interp";
const std::string kSixth = " 1mm - 4,294,967,295 CPR at x4 interp";

// Takes the list by value and puts it after the standard names, the same order in which the
// gratings stand in the table.
std::vector<std::string> StandardNamesAnd(std::vector<std::string> more) {
    std::vector<std::string> names = StandardGratingNames();
    names.insert(names.end(), more.begin(), more.end());
    return names;
}

// A rebuilt name lacks the size, because the size is stored nowhere but in the name text. A
// standard name is used only if the count matches too: in the list 10000, 20000 the first place
// gets its standard name, while the second has 20000 instead of 16384 and gets " 20,000 CPR at x4
// interp". Surplus names are cut from the end.
INSTANTIATE_TEST_SUITE_P(
    Table, GratingNamesTest,
    testing::Values(NamesCase{"equal lists", kSixLines, StandardNamesAnd({kFifth, kSixth}),
                              StandardNamesAnd({kFifth, kSixth})},
                    NamesCase{"names of the custom gratings missing", kSixLines,
                              StandardGratingNames(),
                              StandardNamesAnd({" 40,000 CPR at x4 interp",
                                                " 4,294,967,295 CPR at x4 interp"})},
                    NamesCase{"empty names file", kStandardLines, {}, StandardGratingNames()},
                    NamesCase{"standard place with other counts",
                              {"10000", "20000"},
                              {},
                              {std::string(kStandardGratings[0].name), " 20,000 CPR at x4 interp"}},
                    NamesCase{"names without gratings", kStandardLines,
                              StandardNamesAnd({kFifth, kSixth}), StandardGratingNames()}));

TEST(SettingsReader, EmptyOrBinaryFilesGiveNothing) {
    EXPECT_EQ(ParseSettingsFiles("", kDefaultGratingText), std::nullopt);
    // The explicit length is needed because the text begins with a zero byte; without it the
    // string would be empty.
    const std::string binary("\x00\xff\x7f\x80\r\n\x01\x02", 8);
    EXPECT_EQ(ParseSettingsFiles(binary, binary), std::nullopt);
}

}  // namespace
}  // namespace korvalin
