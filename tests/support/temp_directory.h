/*
 * Gives a test its own scratch directory for the lifetime of one object: the constructor makes it
 * on disk, and the destructor deletes the whole tree.
 */
#pragma once
// A fresh directory under the system's temporary folder, removed with everything in it.

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace korvalin::testing_support {

class TempDirectory {
  public:
    TempDirectory() {
        // mkdtemp replaces the X's in place, so the pattern holds the real name only after
        // success; on failure the path stays empty.
        std::string pattern = (std::filesystem::temp_directory_path() / "korvalin-core-XXXXXX");
        path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;
    ~TempDirectory() {
        std::error_code ignored;
        // Restores owner access to the top directory, which a test may have taken away, since
        // removal needs it; the error_code overloads report failures without throwing from the
        // destructor.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }

    const std::filesystem::path& Path() const { return path_; }

    // Names of the entries directly inside `directory`, sorted.
    static std::vector<std::string> Entries(const std::filesystem::path& directory) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(directory)) {
            names.push_back(entry.path().filename().string());
        }
        // Directory iteration order is unspecified.
        std::sort(names.begin(), names.end());
        return names;
    }

  private:
    std::filesystem::path path_;
};

}  // namespace korvalin::testing_support
