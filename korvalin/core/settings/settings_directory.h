#pragma once
// Where "korv2.ini" and "grating2.ini" live: $XDG_CONFIG_HOME/korvalin, by default
// ~/.config/korvalin.

#include <filesystem>

namespace korvalin {

// From the two environment values (either may be null). A relative or empty XDG_CONFIG_HOME is
// ignored, as the base-directory convention asks. Empty when neither gives a directory.
std::filesystem::path SettingsDirectoryFrom(const char* xdgConfigHome, const char* home);

// From the process environment, falling back to the user's home in the password database.
// Empty when no home directory can be found; loading then gives the defaults and saving fails.
std::filesystem::path DefaultSettingsDirectory();

}  // namespace korvalin
