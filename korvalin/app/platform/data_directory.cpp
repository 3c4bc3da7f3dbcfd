/*
 * Tests the disk at each call, nothing cached; the fallback is returned without a check that it
 * exists.
 */
#include "platform/data_directory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace korvalin {

QString DataDirectoryFrom(const QString& executableDirectory, const QString& currentDirectory) {
    if (!executableDirectory.isEmpty()) {
        // cleanPath resolves the dots as text, without the disk: /usr/bin gives
        // /usr/share/korvalin.
        const QString candidate =
            QDir::cleanPath(executableDirectory + QStringLiteral("/../share/korvalin"));
        if (QFileInfo(candidate).isDir()) {
            return candidate;
        }
    }
    return QDir::cleanPath(currentDirectory);
}

QString DataDirectory() {
    return DataDirectoryFrom(QCoreApplication::applicationDirPath(), QDir::currentPath());
}

}  // namespace korvalin
