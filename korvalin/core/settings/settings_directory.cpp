/*
 * Builds the settings path from the first absolute directory among XDG_CONFIG_HOME, HOME and the
 * password entry, without creating anything on disk.
 */
#include "core/settings/settings_directory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace korvalin {
namespace {

bool IsAbsolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

// The returned pointer leads into the caller's buffer, where getpwuid_r puts the strings, so the
// buffer must live until the path is built.
const char* HomeFromPasswordDatabase(std::vector<char>& buffer, passwd& entry) {
    passwd* found = nullptr;
    buffer.resize(16384);
    // A user without an entry is no error to getpwuid_r: it returns 0 and leaves the result null,
    // hence the second test.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr) {
        return nullptr;
    }
    return found->pw_dir;
}

}  // namespace

std::filesystem::path SettingsDirectoryFrom(const char* xdgConfigHome, const char* home) {
    if (IsAbsolute(xdgConfigHome)) {
        return std::filesystem::path(xdgConfigHome) / "korvalin";
    }
    if (IsAbsolute(home)) {
        return std::filesystem::path(home) / ".config" / "korvalin";
    }
    return {};
}

std::filesystem::path DefaultSettingsDirectory() {
    const char* home = std::getenv("HOME");
    std::vector<char> buffer;
    passwd entry{};
    if (!IsAbsolute(home)) {
        home = HomeFromPasswordDatabase(buffer, entry);
    }
    return SettingsDirectoryFrom(std::getenv("XDG_CONFIG_HOME"), home);
}

}  // namespace korvalin
