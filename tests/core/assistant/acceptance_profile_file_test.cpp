// "acceptance.ini" on disk: written with the defaults when missing, read per value when present,
// never replaced when it cannot be read.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/assistant/acceptance_profile.h"
#include "core/text/whole_file.h"
#include "temp_directory.h"

namespace korvalin {
namespace {

using testing_support::TempDirectory;

// Binary mode keeps "\r\n" and every other byte as given. The unnamed stream closes at the end of
// the statement, so the contents are in the file before the caller loads it.
void WriteProfileFile(const std::filesystem::path& file, const std::string& contents) {
    std::ofstream(file, std::ios::binary) << contents;
}

// An unreadable file gives a marker text in place of an exception, so it shows up as a plain
// mismatch in the caller's comparison.
std::string ProfileFileContents(const std::filesystem::path& file) {
    return ReadWholeFile(file, kMaxAcceptanceFileBytes).value_or("(unreadable)");
}

TEST(AcceptanceProfileFileTest, MissingFileIsWrittenWithTheDefaultsThatReadBack) {
    const TempDirectory temp;
    const std::filesystem::path folder = temp.Path() / "korvalin";  // not there yet either
    const AcceptanceProfileReading loaded = LoadAcceptanceProfile(folder);
    EXPECT_EQ(loaded.profile, AcceptanceProfile{});
    EXPECT_EQ(loaded.messages, std::vector<std::string>{});

    // The folder must hold this one entry and nothing else, so writing may leave no helper file
    // behind.
    EXPECT_EQ(TempDirectory::Entries(folder), std::vector<std::string>{"acceptance.ini"});
    const std::string written = ProfileFileContents(folder / kAcceptanceFileName);
    EXPECT_EQ(written, AcceptanceProfileText(AcceptanceProfile{}));
    // The file exists now, so this second load takes the reading path, where the first took the
    // creating path.
    const AcceptanceProfileReading reread = LoadAcceptanceProfile(folder);
    EXPECT_EQ(reread.profile, AcceptanceProfile{});
    EXPECT_EQ(reread.messages, std::vector<std::string>{});
}

TEST(AcceptanceProfileFileTest, SavedProfileLoadsBack) {
    const TempDirectory temp;
    AcceptanceProfile profile;
    // All three values differ from the defaults (good, 3 and 6 degrees, 1000 counts), so a load
    // that fell back would be noticed.
    profile.strengthPassBand = SignalBand::Marginal;
    profile.phaseErrorDegrees = {1.5, 2.5};
    profile.minimumTravelCounts = 123456;
    // The folder "new" does not exist yet, so saving has to create it. A failed save ends the test
    // here, because loading would then write a default file of its own.
    ASSERT_TRUE(SaveAcceptanceProfile(temp.Path() / "new", profile));
    const AcceptanceProfileReading loaded = LoadAcceptanceProfile(temp.Path() / "new");
    EXPECT_EQ(loaded.profile, profile);
    EXPECT_EQ(loaded.messages, std::vector<std::string>{});
}

TEST(AcceptanceProfileFileTest, AFileWithAProblemIsReportedAndLeftAsTheUserWroteIt) {
    const TempDirectory temp;
    const std::filesystem::path file = temp.Path() / kAcceptanceFileName;
    const std::string text = "offset_pass_percent=abc\r\n";
    WriteProfileFile(file, text);
    const AcceptanceProfileReading loaded = LoadAcceptanceProfile(temp.Path());
    EXPECT_EQ(loaded.profile, AcceptanceProfile{});
    // One message for the bad value and one for each of the 14 missing keys make 15. They come in
    // the order of the keys in the written file, where offset_pass_percent is the fourth, hence
    // index 3.
    ASSERT_EQ(loaded.messages.size(), 15u);
    EXPECT_EQ(loaded.messages[3], "offset_pass_percent: \"abc\" is not a number; using 5");
    // The comparison is byte for byte: the 14 missing keys must not be filled in on disk.
    EXPECT_EQ(ProfileFileContents(file), text);
}

TEST(AcceptanceProfileFileTest, UnreadableFileGivesTheDefaultsAndStays) {
    const TempDirectory temp;
    const std::filesystem::path file = temp.Path() / kAcceptanceFileName;
    // A directory under the file's name exists but cannot be read, which keeps this case apart
    // from a missing file, where the defaults would be written.
    std::filesystem::create_directory(file);  // unreadable as a file even for root
    const AcceptanceProfileReading loaded = LoadAcceptanceProfile(temp.Path());
    EXPECT_EQ(loaded.profile, AcceptanceProfile{});
    // A file that cannot be read gives one message for the whole file, not one for each key.
    EXPECT_EQ(loaded.messages,
              std::vector<std::string>{file.string() +
                                       " could not be read; using the default acceptance limits"});
    EXPECT_TRUE(std::filesystem::is_directory(file));
}

TEST(AcceptanceProfileFileTest, FileOverTheSizeCapIsRefusedAndOneAtItIsRead) {
    const TempDirectory temp;
    const std::filesystem::path file = temp.Path() / kAcceptanceFileName;
    AcceptanceProfile custom;
    // Limits other than the default 5 and 10 tell a file that was read from one that was refused.
    custom.offsetPercent = {1.0, 2.0};
    std::string atCap = AcceptanceProfileText(custom);
    // The profile text ends with a line break, so the '#' opens a new line. Without it the filling
    // would be a line that is not key=value and would add a message.
    atCap += '#';  // a comment up to the cap
    atCap.resize(kMaxAcceptanceFileBytes, 'x');
    ASSERT_EQ(atCap.size(), kMaxAcceptanceFileBytes);

    WriteProfileFile(file, atCap);
    const AcceptanceProfileReading read = LoadAcceptanceProfile(temp.Path());
    EXPECT_EQ(read.profile, custom);
    EXPECT_EQ(read.messages, std::vector<std::string>{});

    // One byte more is enough to be refused, so the cap itself is the largest size accepted. The
    // valid limits at the start of the file are then not used either.
    WriteProfileFile(file, atCap + "x");
    const AcceptanceProfileReading refused = LoadAcceptanceProfile(temp.Path());
    EXPECT_EQ(refused.profile, AcceptanceProfile{});
    EXPECT_EQ(refused.messages,
              std::vector<std::string>{file.string() +
                                       " is larger than 64 KiB, too large for acceptance limits; "
                                       "using the defaults"});
    EXPECT_EQ(std::filesystem::file_size(file), kMaxAcceptanceFileBytes + 1);  // not replaced
}

TEST(AcceptanceProfileFileTest, FolderThatCannotBeMadeGivesTheDefaultsAndSaysSo) {
    const TempDirectory temp;
    // A plain file stands where a parent folder is needed, so nothing can be created below it,
    // whatever rights the user has.
    const std::filesystem::path notAFolder = temp.Path() / "plain-file";
    WriteProfileFile(notAFolder, "x");
    const AcceptanceProfileReading loaded = LoadAcceptanceProfile(notAFolder / "korvalin");
    EXPECT_EQ(loaded.profile, AcceptanceProfile{});
    EXPECT_EQ(loaded.messages,
              std::vector<std::string>{(notAFolder / "korvalin" / "acceptance.ini").string() +
                                       " could not be created; using the default acceptance "
                                       "limits"});
    // Saving meets the same obstacle but reports it through its result alone.
    EXPECT_FALSE(SaveAcceptanceProfile(notAFolder / "korvalin", AcceptanceProfile{}));
}

// A file named by its own path is read as the settings folder's is, but a missing one is an
// unreadable file, not one to write.
TEST(AcceptanceProfileFileTest, AFileByItsPathIsReadByTheSameRulesAndNeverWritten) {
    const TempDirectory temp;
    AcceptanceProfile custom;
    custom.offsetPercent = {1.0, 2.0};
    struct Case {
        const char* what;
        std::optional<std::string> contents;  // none: no file
        AcceptanceProfile profile;
        std::size_t messages;
    };
    const std::vector<Case> cases{
        {"as written", AcceptanceProfileText(custom), custom, 0},
        {"a value refused", "offset_pass_percent=abc\r\n", AcceptanceProfile{}, 15},
        {"too large", std::string(kMaxAcceptanceFileBytes + 1, '#'), AcceptanceProfile{}, 1},
        {"missing", std::nullopt, AcceptanceProfile{}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path file = temp.Path() / (std::string(c.what) + ".ini");
        if (c.contents) {
            WriteProfileFile(file, *c.contents);
        }
        const AcceptanceProfileReading read = ReadAcceptanceProfileFile(file);
        EXPECT_EQ(read.profile, c.profile);
        EXPECT_EQ(read.messages.size(), c.messages);
        EXPECT_EQ(std::filesystem::exists(file), c.contents.has_value());
    }
    EXPECT_EQ(ReadAcceptanceProfileFile(temp.Path() / "missing.ini").messages,
              std::vector<std::string>{(temp.Path() / "missing.ini").string() +
                                       " could not be read; using the default acceptance limits"});
}

TEST(AcceptanceProfileFileTest, NoSettingsFolderGivesTheDefaults) {
    // An empty path stands for having no settings folder. This is a different case from a folder
    // that cannot be made: the message names no file, and saving returns false.
    const AcceptanceProfileReading loaded = LoadAcceptanceProfile({});
    EXPECT_EQ(loaded.profile, AcceptanceProfile{});
    EXPECT_EQ(loaded.messages,
              std::vector<std::string>{
                  "No settings folder was found; using the default acceptance limits"});
    EXPECT_FALSE(SaveAcceptanceProfile({}, AcceptanceProfile{}));
}

}  // namespace
}  // namespace korvalin
