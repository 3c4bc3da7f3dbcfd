#pragma once
// The data directory (help pages, pictures): <prefix>/share/korvalin beside the installed
// executable <prefix>/bin/korvalin, or the current directory when there is none.

#include <QString>

namespace korvalin {

// From the executable's folder and the current directory; the candidate counts only when it is
// an existing directory.
QString DataDirectoryFrom(const QString& executableDirectory, const QString& currentDirectory);

// For this process.
QString DataDirectory();

}  // namespace korvalin
