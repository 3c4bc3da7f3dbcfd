#pragma once
// Every question and message box the program puts to the user, behind one interface so that the
// windows can be tested with scripted answers. The real one is QtUserPrompts.

#include <QString>
#include <optional>

#include "core/commands/about_texts.h"
#include "core/commands/command_prompts.h"
#include "core/commands/electronics_info.h"

class QWidget;

namespace korvalin {

// The "Cannot Detect" prompt after a search found nothing.
enum class SearchFailedChoice { Retry, Ignore };
// The recovery prompt after a communication failure: Yes, No, All.
enum class RecoveryChoice { Reconnect, DemoMode, SearchAll };

struct FileDialogRequest {
    QString title;
    // Pairs of description and patterns separated by '|', e.g.
    // "Korvalin Encoder Data (*.lis)|*.lis|All Files (*.*)|*.*"
    QString filter;
    // Without the dot; appended to a typed name that has none. Empty: none.
    QString defaultExtension;
};

class UserPrompts {
  public:
    virtual ~UserPrompts() = default;

    // Warning prompts whose Help button opens the help page and leaves the prompt open; closing
    // them without a choice shows them again. `triedPorts` follows the fixed text: the ports the
    // search tried and what happened there, and how to get at those it could not open.
    virtual SearchFailedChoice CannotDetect(const QString& triedPorts) = 0;
    virtual RecoveryChoice CommunicationError() = 0;

    // Yes: true.
    virtual bool ConfirmClose() = 0;
    // Warning with OK and Cancel before a command that changes the electronics. OK: true.
    virtual bool ConfirmWarning(const QString& text) = 0;
    virtual void Information(const QString& text) = 0;
    // A warning with an OK button only.
    virtual void Warning(const QString& text) = 0;
    virtual void Error(const QString& text) = 0;

    // The chosen file, or nothing when the dialog was cancelled. Saving asks before it
    // overwrites an existing file.
    virtual std::optional<QString> OpenFile(const FileDialogRequest& request) = 0;
    virtual std::optional<QString> SaveFile(const FileDialogRequest& request) = 0;

    // The choice prompt (RadioDialog): the chosen item for OK. Cancel, Escape and OK with no item
    // chosen give nothing.
    virtual std::optional<int> Choose(const ChoicePrompt& prompt) = 0;
    // The input prompt (EditDialogForm): the text for OK; Cancel and Escape give nothing.
    virtual std::optional<QString> Input(const InputPrompt& prompt) = 0;

    // Shown without waiting, and up until their OK hides them: the electronics information
    // (InfoForm) and the about box (AboutBoxForm). No modal loop runs for them, so they do not
    // count as open prompts.
    virtual void ShowElectronicsInfo(const ElectronicsInfoTexts& texts) = 0;
    virtual void ShowAbout(const AboutTexts& texts) = 0;

    // The program is ending: every prompt on screen closes unanswered, and its caller gets the
    // answer that changes nothing (Ignore, No, Cancel, no file, no choice); the information
    // dialog and the about box close.
    virtual void Dismiss() = 0;

    // The window the prompts open over from now on, and the one before. Null: the program's
    // active window. A box over any other window can open under an always-on-top dialog and
    // block the input the user cannot see it wants. Prompts that show no windows ignore it.
    virtual QWidget* SetOwner(QWidget* owner) {
        static_cast<void>(owner);
        return nullptr;
    }
};

// The prompts a window raises open over that window, for as long as this lives.
class PromptOwner {
  public:
    PromptOwner(UserPrompts& prompts, QWidget& owner)
        : prompts_(prompts), previous_(prompts.SetOwner(&owner)) {}
    ~PromptOwner() { prompts_.SetOwner(previous_); }
    PromptOwner(const PromptOwner&) = delete;
    PromptOwner& operator=(const PromptOwner&) = delete;

  private:
    UserPrompts& prompts_;
    QWidget* previous_;
};

}  // namespace korvalin
