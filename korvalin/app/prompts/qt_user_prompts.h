#pragma once
// The prompts as Qt message boxes and file dialogs, modal, over the window the user works in:
// the one that asks (SetOwner), else the program's active window, else the main window. The two
// file dialogs OpenDialog1 and SaveDialog1 are made on first use (a file dialog starts a
// file-system watcher thread) and kept, so a second use starts in the folder of the first. The
// choice and input prompts, the information dialog and the about box are made with the window
// and only shown and hidden afterwards.

#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <functional>
#include <optional>
#include <vector>

#include "prompts/user_prompts.h"

namespace korvalin {

class TAboutBoxForm;
class TEditDialogForm;
class TInfoForm;
class TRadioDialog;

class QtUserPrompts final : public UserPrompts {
  public:
    // `showPromptHelp` opens the help page of the two search prompts.
    QtUserPrompts(QWidget& window, std::function<void()> showPromptHelp);

    // Every prompt of UserPrompts, as GuardedPrompts declares them too: it wraps this one.
    SearchFailedChoice CannotDetect(const QString& triedPorts) override;
    RecoveryChoice CommunicationError() override;
    bool ConfirmClose() override;
    bool ConfirmWarning(const QString& text) override;
    void Information(const QString& text) override;
    void Warning(const QString& text) override;
    void Error(const QString& text) override;
    std::optional<QString> OpenFile(const FileDialogRequest& request) override;
    std::optional<QString> SaveFile(const FileDialogRequest& request) override;
    std::optional<int> Choose(const ChoicePrompt& prompt) override;
    std::optional<QString> Input(const InputPrompt& prompt) override;
    void ShowElectronicsInfo(const ElectronicsInfoTexts& texts) override;
    void ShowAbout(const AboutTexts& texts) override;
    void Dismiss() override;
    QWidget* SetOwner(QWidget* owner) override;

  private:
    struct Button {
        QString text;
        QMessageBox::ButtonRole role;
    };
    // Shows the box until one of `buttons` is chosen and returns its index. A Help button
    // (HelpRole) opens the help and asks again. Escape or closing the box gives `escapeChoice`,
    // or without one asks again. Nothing when the box was ended from outside (Dismiss, or the
    // application quitting, which ends every modal loop at once and for good). `more`, when
    // not empty, follows the text as plain text.
    std::optional<std::size_t> Ask(QMessageBox::Icon icon, const QString& title,
                                   const QString& text, const std::vector<Button>& buttons,
                                   std::optional<std::size_t> escapeChoice = std::nullopt,
                                   const QString& more = QString());
    // The window a message box opens over now. The box lives on the stack of its question: it
    // may open over another box, which outlives it.
    QWidget& BoxParent() const;
    // The window that asked, else the main window: a file dialog is kept between uses, so it
    // goes only under windows that live as long as the prompts.
    QWidget& FileDialogParent() const;
    QFileDialog& Dialog(QFileDialog*& dialog, const char* name, QFileDialog::AcceptMode mode);
    std::optional<QString> RunFileDialog(QFileDialog& dialog, const FileDialogRequest& request);
    // Runs a modal dialog; false when it was not accepted or was ended from outside.
    bool RunModal(QDialog& dialog);
    static void ShowModeless(QDialog& dialog);

    QWidget& window_;
    QPointer<QWidget> owner_;
    std::function<void()> showPromptHelp_;
    QFileDialog* openDialog_ = nullptr;
    QFileDialog* saveDialog_ = nullptr;
    TRadioDialog* radioDialog_ = nullptr;
    TEditDialogForm* editDialog_ = nullptr;
    TInfoForm* infoForm_ = nullptr;
    TAboutBoxForm* aboutBox_ = nullptr;
    // The boxes on screen, innermost last; Dismiss ends them.
    std::vector<QPointer<QDialog>> open_;
    bool dismissed_ = false;
};

}  // namespace korvalin
