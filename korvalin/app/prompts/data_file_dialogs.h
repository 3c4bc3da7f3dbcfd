#pragma once
// The file dialogs of the data files and what a load tells the user, by data set.

#include <QString>

#include "core/data_files/data_file_kind.h"
#include "prompts/user_prompts.h"

namespace korvalin {

// The save dialog of one data set: its title, filter and default extension.
FileDialogRequest SaveDialogFor(DataFileKind kind);

// The open dialog of File > Load: every kind of data file.
FileDialogRequest LoadDialog();

// The information box after a data set was loaded from a file.
QString LoadedMessage(DataFileKind kind);

}  // namespace korvalin
