#include "commands/help_commands.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <utility>

#include "bvcmds.h"
#include "core/commands/about_texts.h"
#include "ui_TMainForm.h"

namespace korvalin {
namespace {

const QString kHelpFolder = QStringLiteral("help");
const QString kInstallationWizardPage = QStringLiteral("mainwizard.html");
const QString kSoftwareHelpPage = QStringLiteral("index.html");
// Both search prompts: nothing found, and the connection lost.
const QString kNoElectronicsPage = QStringLiteral("noKorvalin.html");

}  // namespace

HelpCommands::HelpCommands(QObject& parent, const Ui::TMainForm& ui, UserPrompts& prompts,
                           QString dataDirectory)
    : QObject(&parent), prompts_(prompts), dataDirectory_(std::move(dataDirectory)) {
    connect(ui.Encoderinstallationwizard1, &QAction::triggered, this,
            [this] { ShowHelpPage(kInstallationWizardPage); });
    connect(ui.Korvalinsoftwarehelp1, &QAction::triggered, this,
            [this] { ShowHelpPage(kSoftwareHelpPage); });
    connect(ui.AboutKorvalinSoftware1, &QAction::triggered, this, &HelpCommands::ShowAbout);
}

// The library is asked for its version each time the box is shown.
void HelpCommands::ShowAbout() {
    prompts_.ShowAbout(ProgramAboutTexts(DLLVersion()));
}

void HelpCommands::ShowPromptHelp() {
    ShowHelpPage(kNoElectronicsPage);
}

// A page that is missing, or a desktop without a browser, is told rather than ignored: the user
// pressed a key and expects to see something.
void HelpCommands::ShowHelpPage(const QString& page, const QString& anchor) {
    const QString path = QDir(dataDirectory_).absoluteFilePath(kHelpFolder + u'/' + page);
    if (!QFileInfo(path).isFile()) {
        prompts_.Error(QStringLiteral("The help page %1 was not found.").arg(path));
        return;
    }
    QUrl url = QUrl::fromLocalFile(path);
    if (!anchor.isEmpty()) {
        url.setFragment(anchor);
    }
    if (!QDesktopServices::openUrl(url)) {
        prompts_.Error(
            QStringLiteral("The help page %1 could not be opened: no web browser was found.")
                .arg(path));
    }
}

}  // namespace korvalin
