/*
 * Puts questions, notices and file choices to the user in modal Qt dialogs. Each message prompt
 * hands its button list to Ask, which keeps showing the box until it has an index into that list,
 * and the prompt turns the index into its own answer. The order of a button list and the code that
 * reads the index must therefore change together. The file prompts instead reuse one dialog for
 * opening and one for saving, each created on first use and set up anew for every request.
 */
#include "qt_user_prompts.h"

#include <QPushButton>

#include "file_filter.h"
#include "prompt_texts.h"

namespace korvalin {
namespace {

const QString kWarningTitle = QStringLiteral("Warning");
const QString kConfirmTitle = QStringLiteral("Confirm");
const QString kInformationTitle = QStringLiteral("Information");
const QString kErrorTitle = QStringLiteral("Error");

}  // namespace

QtUserPrompts::QtUserPrompts(QWidget& window, std::function<void()> showPromptHelp)
    : window_(window), showPromptHelp_(std::move(showPromptHelp)) {}

// Creates the dialog on the first call and stores it through the pointer reference, so later calls
// return the same object. The window is its Qt parent and deletes it. Name and mode count only at
// creation; passing others later changes nothing.
QFileDialog& QtUserPrompts::Dialog(QFileDialog*& dialog, const char* name,
                                   QFileDialog::AcceptMode mode) {
    if (dialog == nullptr) {
        dialog = new QFileDialog(&window_);
        dialog->setObjectName(QString::fromLatin1(name));
        dialog->setAcceptMode(mode);
        // Opening needs a file that exists, while saving may name one that does not exist yet.
        dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                            : QFileDialog::AnyFile);
    }
    return *dialog;
}

// Returns the index in `buttons` of the pressed button. Without an escapeChoice, Escape matches no
// entry and the box is shown again, so the user has to press a visible button.
std::size_t QtUserPrompts::Ask(QMessageBox::Icon icon, const QString& title, const QString& text,
                               const std::vector<Button>& buttons,
                               std::optional<std::size_t> escapeChoice) {
    QMessageBox box(icon, title, text, QMessageBox::NoButton, &window_);
    std::vector<QAbstractButton*> added;
    for (const Button& button : buttons) {
        added.push_back(box.addButton(button.text, button.role));
    }
    // Escape and the window's close button land on this invisible button, so that they are
    // seen as "no choice" instead of picking No or Cancel.
    QPushButton* noChoice = box.addButton(QStringLiteral("NoChoice"), QMessageBox::RejectRole);
    noChoice->setObjectName(QStringLiteral("NoChoice"));
    noChoice->hide();
    box.setEscapeButton(noChoice);
    for (;;) {
        box.exec();
        if (box.clickedButton() == noChoice && escapeChoice) {
            return *escapeChoice;
        }
        // `added` was filled in the order of `buttons`, so one index serves both, wherever the
        // platform's style places the buttons on screen.
        for (std::size_t i = 0; i < added.size(); ++i) {
            if (box.clickedButton() != added[i]) {
                continue;
            }
            // Help is not an answer: the handler runs, the break leaves only the inner loop, and
            // the same box opens again.
            if (buttons[i].role == QMessageBox::HelpRole && showPromptHelp_) {
                showPromptHelp_();
                break;
            }
            return i;
        }
    }
}

SearchFailedChoice QtUserPrompts::CannotDetect() {
    const std::size_t chosen = Ask(QMessageBox::Warning, kWarningTitle, kCannotDetectText,
                                   {{QStringLiteral("&Retry"), QMessageBox::AcceptRole},
                                    {QStringLiteral("&Ignore"), QMessageBox::RejectRole},
                                    {QStringLiteral("&Help"), QMessageBox::HelpRole}});
    return chosen == 0 ? SearchFailedChoice::Retry : SearchFailedChoice::Ignore;
}

RecoveryChoice QtUserPrompts::CommunicationError() {
    const std::size_t chosen = Ask(QMessageBox::Warning, kWarningTitle, kCommunicationErrorText,
                                   {{QStringLiteral("&Yes"), QMessageBox::YesRole},
                                    {QStringLiteral("&No"), QMessageBox::NoRole},
                                    {QStringLiteral("&All"), QMessageBox::AcceptRole},
                                    {QStringLiteral("&Help"), QMessageBox::HelpRole}});
    // Entries follow the order of the buttons above: All, at index 2, gives SearchAll.
    static constexpr RecoveryChoice kChoices[] = {
        RecoveryChoice::Reconnect, RecoveryChoice::DemoMode, RecoveryChoice::SearchAll};
    return kChoices[chosen];
}

// Escape counts as index 1, No, so dismissing the box returns false and the program is not closed
// by accident.
bool QtUserPrompts::ConfirmClose() {
    return Ask(QMessageBox::Question, kConfirmTitle, kCloseConfirmText,
               {{QStringLiteral("&Yes"), QMessageBox::YesRole},
                {QStringLiteral("&No"), QMessageBox::NoRole}},
               1) == 0;
}

bool QtUserPrompts::ConfirmWarning(const QString& text) {
    return Ask(QMessageBox::Warning, kWarningTitle, text,
               {{QStringLiteral("OK"), QMessageBox::AcceptRole},
                {QStringLiteral("Cancel"), QMessageBox::RejectRole}},
               1) == 0;
}

// With a single button the escape choice is 0, so Escape acknowledges the message just as OK does.
void QtUserPrompts::Information(const QString& text) {
    Ask(QMessageBox::Information, kInformationTitle, text,
        {{QStringLiteral("OK"), QMessageBox::AcceptRole}}, 0);
}

void QtUserPrompts::Error(const QString& text) {
    Ask(QMessageBox::Critical, kErrorTitle, text, {{QStringLiteral("OK"), QMessageBox::AcceptRole}},
        0);
}

std::optional<QString> QtUserPrompts::RunFileDialog(QFileDialog& dialog,
                                                    const FileDialogRequest& request) {
    // Successive requests share the dialog, so all three are set each time; a skipped one would
    // keep the previous request's value.
    dialog.setWindowTitle(request.title);
    dialog.setNameFilters(QtNameFilters(request.filter));
    dialog.setDefaultSuffix(request.defaultExtension);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> QtUserPrompts::OpenFile(const FileDialogRequest& request) {
    return RunFileDialog(Dialog(openDialog_, "OpenDialog1", QFileDialog::AcceptOpen), request);
}

std::optional<QString> QtUserPrompts::SaveFile(const FileDialogRequest& request) {
    return RunFileDialog(Dialog(saveDialog_, "SaveDialog1", QFileDialog::AcceptSave), request);
}

}  // namespace korvalin
