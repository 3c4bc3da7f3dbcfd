#pragma once
// File dialog filters are written as "description|patterns|description|patterns"; Qt wants one
// "description (patterns)" entry per type.

#include <QString>
#include <QStringList>

namespace korvalin {

// "Korvalin Encoder Data (*.lis)|*.lis|All Files (*.*)|*.*" gives
// {"Korvalin Encoder Data (*.lis)", "All Files (*)"}. A pattern list may hold several patterns
// separated by ';'. "*.*" means every file here, also one without a dot. An empty trailing entry
// is ignored, and so is a description without patterns.
QStringList QtNameFilters(const QString& filter);

}  // namespace korvalin
