#pragma once
// The window's prompts as the window's timers and threads must see them: whether one is open
// (its modal loop runs timers and main-thread calls underneath, which then must leave the serial
// line alone), and the end of all prompts once the exit is confirmed: those on screen close
// unanswered and later questions get their harmless answer without being shown.

#include <memory>

#include "prompts/user_prompts.h"

namespace korvalin {

class GuardedPrompts final : public UserPrompts {
  public:
    explicit GuardedPrompts(std::unique_ptr<UserPrompts> prompts);

    // A prompt is on screen, with its modal loop running.
    bool AnyOpen() const { return open_ > 0; }
    bool Dismissed() const { return dismissed_; }
    UserPrompts& Inner() { return *prompts_; }

    // Every prompt of UserPrompts, as QtUserPrompts declares them too: this wraps one.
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
    // Asks `question` with the open count raised, or gives what `harmless` makes once dismissed.
    template <typename Question, typename Harmless>
    auto Ask(Question&& question, Harmless&& harmless) -> decltype(question());

    std::unique_ptr<UserPrompts> prompts_;
    int open_ = 0;
    bool dismissed_ = false;
};

}  // namespace korvalin
