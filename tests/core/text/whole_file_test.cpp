/*
 * Checks reading a file whole under a size bound and replacing a file so that failure leaves the
 * old state behind. The tests work on real files, mostly in a temporary directory, and read
 * results back through the same reader. After a replacement or a failure they also list the
 * directory, since a forgotten temporary file would show up as an extra entry.
 */
#include "core/text/whole_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "temp_directory.h"

namespace korvalin {
namespace {

using testing_support::TempDirectory;

// The stream is a temporary, so it is flushed and closed at the end of the statement, before the
// caller reads the file. Existing contents are replaced.
void WriteFile(const std::filesystem::path& file, const std::string& contents) {
    std::ofstream(file, std::ios::binary) << contents;
}

TEST(ReadWholeFile, ReadsUpToTheBoundAndRefusesMore) {
    TempDirectory dir;
    const auto file = dir.Path() / "f";
    WriteFile(file, std::string(5000, 'x'));
    EXPECT_EQ(ReadWholeFile(file, 5000), std::string(5000, 'x'));
    // One byte over the bound refuses the whole file; no shortened text is returned.
    EXPECT_EQ(ReadWholeFile(file, 4999), std::nullopt);
    WriteFile(file, "");
    EXPECT_EQ(ReadWholeFile(file, 10), "");
}

TEST(ReadWholeFile, RefusesWhatIsNotARegularFile) {
    TempDirectory dir;
    EXPECT_EQ(ReadWholeFile(dir.Path() / "missing", 100), std::nullopt);
    EXPECT_EQ(ReadWholeFile(dir.Path(), 100), std::nullopt);
    // A FIFO without a writer would block a plain open for ever.
    const auto fifo = dir.Path() / "fifo";
    // Asserted, because without the FIFO the next check would pass merely for a missing file.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(ReadWholeFile(fifo, 100), std::nullopt);
}

TEST(ReplaceFileAtomically, ReplacesContentsAndLeavesNoTemporary) {
    TempDirectory dir;
    const auto file = dir.Path() / "settings";
    ASSERT_TRUE(ReplaceFileAtomically(file, "first\r\n"));
    // The first call created the file; this one has to replace an existing one.
    ASSERT_TRUE(ReplaceFileAtomically(file, "second\r\n"));
    EXPECT_EQ(ReadWholeFile(file, 100), "second\r\n");
    EXPECT_EQ(TempDirectory::Entries(dir.Path()), std::vector<std::string>{"settings"});
}

TEST(ReplaceFileAtomically, FailureKeepsTheOldStateAndNoTemporary) {
    TempDirectory dir;
    // A directory in the way cannot be replaced by a file.
    const auto blocked = dir.Path() / "blocked";
    std::filesystem::create_directory(blocked);
    EXPECT_FALSE(ReplaceFileAtomically(blocked, "data"));
    EXPECT_TRUE(std::filesystem::is_directory(blocked));
    EXPECT_EQ(TempDirectory::Entries(dir.Path()), std::vector<std::string>{"blocked"});
    EXPECT_FALSE(ReplaceFileAtomically(dir.Path() / "no-such-dir" / "f", "data"));
}

TEST(ReplaceFileAtomically, ReadOnlyDirectoryFailsAndKeepsOldFile) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes into read-only directories";
    }
    TempDirectory dir;
    const auto file = dir.Path() / "f";
    ASSERT_TRUE(ReplaceFileAtomically(file, "old"));
    // Creating or renaming an entry needs write permission on the directory, not on the file. Read
    // and search permission stay, so the old contents can still be read below.
    std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    EXPECT_FALSE(ReplaceFileAtomically(file, "new"));
    EXPECT_EQ(ReadWholeFile(file, 100), "old");
}

// /proc takes no new file from anyone, root included: the same failure where the tests run as
// root, which writes into the read-only directory above.
TEST(ReplaceFileAtomically, DirectoryNobodyMayWriteFailsAndKeepsOldFile) {
    const std::filesystem::path file = "/proc/version";
    const auto before = ReadWholeFile(file, 4096);
    if (!before) {
        GTEST_SKIP() << "no /proc in this environment";
    }
    EXPECT_FALSE(ReplaceFileAtomically(file, "new"));
    // Comparing with the text read earlier avoids assuming what the system reports.
    EXPECT_EQ(ReadWholeFile(file, 4096), before);
}

}  // namespace
}  // namespace korvalin
