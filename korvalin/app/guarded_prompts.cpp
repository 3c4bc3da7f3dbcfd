#include "guarded_prompts.h"

#include <utility>

namespace korvalin {

GuardedPrompts::GuardedPrompts(std::unique_ptr<UserPrompts> prompts)
    : prompts_(std::move(prompts)) {}

template <typename Question, typename Answer>
Answer GuardedPrompts::Ask(Question&& question, Answer harmless) {
    if (dismissed_) {
        return harmless;
    }
    struct Open {
        int& count;
        explicit Open(int& c) : count(c) { ++count; }
        ~Open() { --count; }
    } open{open_};
    Answer answer = question();
    // Dismissed while it was open: whatever the box returned, it was not the user's answer.
    return dismissed_ ? harmless : answer;
}

SearchFailedChoice GuardedPrompts::CannotDetect() {
    return Ask([&] { return prompts_->CannotDetect(); }, SearchFailedChoice::Ignore);
}

RecoveryChoice GuardedPrompts::CommunicationError() {
    return Ask([&] { return prompts_->CommunicationError(); }, RecoveryChoice::DemoMode);
}

bool GuardedPrompts::ConfirmClose() {
    return Ask([&] { return prompts_->ConfirmClose(); }, false);
}

bool GuardedPrompts::ConfirmWarning(const QString& text) {
    return Ask([&] { return prompts_->ConfirmWarning(text); }, false);
}

void GuardedPrompts::Information(const QString& text) {
    Ask(
        [&] {
            prompts_->Information(text);
            return true;
        },
        true);
}

void GuardedPrompts::Error(const QString& text) {
    Ask(
        [&] {
            prompts_->Error(text);
            return true;
        },
        true);
}

std::optional<QString> GuardedPrompts::OpenFile(const FileDialogRequest& request) {
    return Ask([&] { return prompts_->OpenFile(request); }, std::optional<QString>());
}

std::optional<QString> GuardedPrompts::SaveFile(const FileDialogRequest& request) {
    return Ask([&] { return prompts_->SaveFile(request); }, std::optional<QString>());
}

void GuardedPrompts::Dismiss() {
    dismissed_ = true;
    prompts_->Dismiss();
}

}  // namespace korvalin
