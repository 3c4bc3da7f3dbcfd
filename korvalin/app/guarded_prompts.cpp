/*
 * Wraps another set of prompts so that, after Dismiss, no further box is opened and a question
 * gets a harmless answer in place of the user's. Calls that wait for the user go through Ask,
 * which checks for dismissal before and after the wrapped call and counts the boxes open in
 * between. The two informational windows check just once, beforehand.
 */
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
    // The destructor takes the count back, so open_ stays right even if the question throws. A
    // second box opened while the first still waits raises it from 1 to 2.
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
    // Ask has to return a value, so the void call is wrapped to yield a true that is then
    // discarded.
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

std::optional<int> GuardedPrompts::Choose(const ChoicePrompt& prompt) {
    return Ask([&] { return prompts_->Choose(prompt); }, std::optional<int>());
}

std::optional<QString> GuardedPrompts::Input(const InputPrompt& prompt) {
    return Ask([&] { return prompts_->Input(prompt); }, std::optional<QString>());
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
    // Set before forwarding: a box closed by the wrapped Dismiss returns into Ask, which must
    // already see the flag to replace its answer.
    dismissed_ = true;
    prompts_->Dismiss();
}

}  // namespace korvalin
