// The Help menu and the help of the search prompts: HTML pages in the data directory.

#include <QDesktopServices>
#include <QUrl>

#include "main_form.h"

namespace korvalin {

void TMainForm::ConnectHelpCommands() {}

void TMainForm::ShowPromptHelp() {
    QDesktopServices::openUrl(
        QUrl::fromLocalFile(dataDirectory_ + QStringLiteral("/help/index.html")));
}

}  // namespace korvalin
