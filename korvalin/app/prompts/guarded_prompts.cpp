/*
 * Wraps another set of prompts, counts the questions currently open and stops passing questions on
 * once dismissed. Those that wait for the user go through Ask, which checks for dismissal before
 * and after the wrapped call. The two modeless windows check only before being shown.
 */
#include "prompts/guarded_prompts.h"

#include <utility>

namespace korvalin {

GuardedPrompts::GuardedPrompts(std::unique_ptr<UserPrompts> prompts)
    : prompts_(std::move(prompts)) {}

// The result type is that of `question`, so what `harmless` makes must convert to it.
template <typename Question, typename Harmless>
auto GuardedPrompts::Ask(Question&& question, Harmless&& harmless) -> decltype(question()) {
    if (dismissed_) {
        return harmless();
    }
    // A count rather than a flag, because a prompt may open over another: 1, 2, then back to 1
    // still reads as open. The destructor lowers it on every way out, exceptions included.
    struct Open {
        int& count;
        explicit Open(int& c) : count(c) { ++count; }
        ~Open() { --count; }
    } open{open_};
    auto answer = question();
    if (dismissed_) {
        return harmless();  // dismissed while open: what the box returned was not the user's
    }
    return answer;
}

SearchFailedChoice GuardedPrompts::CannotDetect(const QString& triedPorts) {
    return Ask([&] { return prompts_->CannotDetect(triedPorts); },
               [] { return SearchFailedChoice::Ignore; });
}

RecoveryChoice GuardedPrompts::CommunicationError() {
    return Ask([&] { return prompts_->CommunicationError(); },
               [] { return RecoveryChoice::DemoMode; });
}

bool GuardedPrompts::ConfirmClose() {
    return Ask([&] { return prompts_->ConfirmClose(); }, [] { return false; });
}

bool GuardedPrompts::ConfirmWarning(const QString& text) {
    return Ask([&] { return prompts_->ConfirmWarning(text); }, [] { return false; });
}

void GuardedPrompts::Information(const QString& text) {
    // Ask keeps the answer in a variable, which a void call cannot fill, so the lambdas return a
    // bool that is then dropped.
    Ask(
        [&] {
            prompts_->Information(text);
            return true;
        },
        [] { return true; });
}

void GuardedPrompts::Warning(const QString& text) {
    Ask(
        [&] {
            prompts_->Warning(text);
            return true;
        },
        [] { return true; });
}

void GuardedPrompts::Error(const QString& text) {
    Ask(
        [&] {
            prompts_->Error(text);
            return true;
        },
        [] { return true; });
}

std::optional<QString> GuardedPrompts::OpenFile(const FileDialogRequest& request) {
    return Ask([&] { return prompts_->OpenFile(request); },
               [] { return std::optional<QString>(); });
}

std::optional<QString> GuardedPrompts::SaveFile(const FileDialogRequest& request) {
    return Ask([&] { return prompts_->SaveFile(request); },
               [] { return std::optional<QString>(); });
}

std::optional<int> GuardedPrompts::Choose(const ChoicePrompt& prompt) {
    return Ask([&] { return prompts_->Choose(prompt); }, [] { return std::optional<int>(); });
}

std::optional<QString> GuardedPrompts::Input(const InputPrompt& prompt) {
    return Ask([&] { return prompts_->Input(prompt); }, [] { return std::optional<QString>(); });
}

// Not counted as open: nothing waits for these.
void GuardedPrompts::ShowElectronicsInfo(const ElectronicsInfoTexts& texts) {
    if (!dismissed_) {
        prompts_->ShowElectronicsInfo(texts);
    }
}

void GuardedPrompts::ShowAbout(const AboutTexts& texts) {
    if (!dismissed_) {
        prompts_->ShowAbout(texts);
    }
}

void GuardedPrompts::Dismiss() {
    // Set before the wrapped prompts end their modal loops, so that each Ask they return to
    // already sees it.
    dismissed_ = true;
    prompts_->Dismiss();
}

QWidget* GuardedPrompts::SetOwner(QWidget* owner) {
    // Passed on even after dismissal, so that a PromptOwner ending later still puts the previous
    // owner back.
    return prompts_->SetOwner(owner);
}

}  // namespace korvalin
