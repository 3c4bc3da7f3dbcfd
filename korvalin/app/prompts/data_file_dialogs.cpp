/*
 * Turns a data set kind into what the user sees when that data is saved, opened or reported as
 * loaded. One constant table holds the texts by kind, and the save dialog and the loaded message
 * both read their row through the same lookup. The open dialog takes no kind and carries one fixed
 * filter for all data files.
 */
#include "prompts/data_file_dialogs.h"

#include <array>

namespace korvalin {
namespace {

struct DataSetTexts {
    const char* saveTitle;
    const char* saveFilter;
    const char* extension;
    const char* loadedMessage;
};

// In DataFileKind order.
const std::array<DataSetTexts, 4> kDataSetTexts{{
    {"Save Setup and Status Data as:",
     "Korvalin Setup and Status Data (*.man)|*.man|All Files (*.*)|*.*", "man",
     "Setup and Status Data successfully loaded"},
    {"Save Encoder Signal Data as:", "Korvalin Encoder Data (*.lis)|*.lis|All Files (*.*)|*.*",
     "lis", "Encoder Signal Data successfully loaded"},
    {"Save Signal Strength Data as:",
     "Korvalin Signal Strength Data (*.str)|*.str|All Files (*.*)|*.*", "str",
     "Signal Strength Data successfully loaded"},
    {"Save Position/Velocity Data as:",
     "Korvalin Position/Velocity Data (*.pos)|*.pos|All Files (*.*)|*.*", "pos",
     "Position and Velocity Data successfully loaded"},
}};

const DataSetTexts& TextsOf(DataFileKind kind) {
    // The enum value is the row index and is not checked, so a new kind needs its own row at the
    // same position.
    return kDataSetTexts[static_cast<std::size_t>(kind)];
}

}  // namespace

FileDialogRequest SaveDialogFor(DataFileKind kind) {
    const DataSetTexts& texts = TextsOf(kind);
    return {QString::fromLatin1(texts.saveTitle), QString::fromLatin1(texts.saveFilter),
            QString::fromLatin1(texts.extension)};
}

FileDialogRequest LoadDialog() {
    // The trailing '|' leaves an empty eleventh part after the split in QtNameFilters, whose loop
    // takes only whole pairs, so five filters result.
    return {QStringLiteral("Choose Data File to Open"),
            QStringLiteral("All Files (*.*)|*.*|"
                           "Korvalin Setup and Status Data (*.man)|*.man|"
                           "Korvalin Position/Velocity Data (*.pos)|*.pos|"
                           "Korvalin Signal Strength Data (*.str)|*.str|"
                           "Korvalin Encoder Data (*.lis)|*.lis|"),
            QString()};
}

QString LoadedMessage(DataFileKind kind) {
    return QString::fromLatin1(TextsOf(kind).loadedMessage);
}

}  // namespace korvalin
