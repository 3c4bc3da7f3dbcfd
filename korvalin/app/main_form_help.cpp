// The Help menu and the help of the search prompts: HTML pages in the help folder of the data
// directory, opened in the desktop's browser; and the about box.

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "bvcmds.h"
#include "korvalin/about_texts.h"
#include "main_form.h"
#include "ui_TMainForm.h"

namespace korvalin {
namespace {

const QString kHelpFolder = QStringLiteral("help");
const QString kInstallationWizardPage = QStringLiteral("mainwizard.html");
const QString kSoftwareHelpPage = QStringLiteral("index.html");
// Both search prompts: nothing found, and the connection lost.
const QString kNoElectronicsPage = QStringLiteral("noKorvalin.html");

}  // namespace

void TMainForm::ConnectHelpCommands() {
    connect(ui_->Encoderinstallationwizard1, &QAction::triggered, this,
            &TMainForm::Encoderinstallationwizard1Click);
    connect(ui_->Korvalinsoftwarehelp1, &QAction::triggered, this,
            &TMainForm::Korvalinsoftwarehelp1Click);
    connect(ui_->AboutKorvalinSoftware1, &QAction::triggered, this,
            &TMainForm::AboutKorvalinSoftware1Click);
}

void TMainForm::Encoderinstallationwizard1Click() {
    ShowHelpPage(kInstallationWizardPage);
}

void TMainForm::Korvalinsoftwarehelp1Click() {
    ShowHelpPage(kSoftwareHelpPage);
}

// The library is asked for its version each time the box is shown.
void TMainForm::AboutKorvalinSoftware1Click() {
    prompts_->ShowAbout(ProgramAboutTexts(DLLVersion()));
}

void TMainForm::ShowPromptHelp() {
    ShowHelpPage(kNoElectronicsPage);
}

// A page that is missing, or a desktop without a browser, is told rather than ignored: the user
// pressed a key and expects to see something.
void TMainForm::ShowHelpPage(const QString& page) {
    const QString path = QDir(dataDirectory_).absoluteFilePath(kHelpFolder + u'/' + page);
    if (!QFileInfo(path).isFile()) {
        prompts_->Error(QStringLiteral("The help page %1 was not found.").arg(path));
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
        prompts_->Error(
            QStringLiteral("The help page %1 could not be opened: no web browser was found.")
                .arg(path));
    }
}

}  // namespace korvalin
