#pragma once
// UserPrompts with answers queued by the test; every question asked is recorded. A question with
// no queued answer is recorded as unexpected and gets the harmless answer. A question can be held
// open: `whileOpen` then runs before it is answered, as the user reads it while the program's
// timers and threads go on (the hook handles events, as a real prompt's modal loop does).

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "prompts/user_prompts.h"

namespace korvalin::testing_support {

class ScriptedPrompts final : public UserPrompts {
  public:
    std::deque<SearchFailedChoice> searchFailedAnswers;
    std::deque<RecoveryChoice> recoveryAnswers;
    // ConfirmClose and ConfirmWarning, in the order asked.
    std::deque<bool> confirmAnswers;
    // File dialogs: the chosen file, or an empty text for a cancelled dialog.
    std::deque<QString> fileAnswers;
    // The choice prompt: the item chosen with OK, kPreselected for OK on the item it opened
    // with (what Enter does), or nothing for Cancel.
    static constexpr int kPreselected = -1;
    std::deque<std::optional<int>> choiceAnswers;
    // The input prompt: the text with OK, or std::nullopt for Cancel.
    struct InputAnswer {
        InputAnswer(std::nullopt_t) {}
        InputAnswer(QString typed) : ok(true), text(std::move(typed)) {}
        bool ok = false;
        QString text;
    };
    std::deque<InputAnswer> inputAnswers;

    // "CannotDetect", "CommunicationError", "ConfirmClose", "Warning: <text>",
    // "Information: <text>", "Warning OK: <text>", "Error: <text>", "Open: <title>", "Save:
    // <title>", "Choose: <caption>", "Input: <caption>", "Info", "About".
    QStringList asked;
    QStringList unexpected;
    std::deque<FileDialogRequest> fileRequests;
    std::vector<ChoicePrompt> choicePrompts;
    std::vector<InputPrompt> inputPrompts;
    // What each "Cannot Detect" prompt said after its fixed text, in order.
    QStringList cannotDetectTexts;
    // What the information dialog and the about box were shown with, in order.
    std::vector<ElectronicsInfoTexts> infoShown;
    std::vector<AboutTexts> aboutShown;

    // Runs with every question on screen, before its answer is taken.
    std::function<void(const QString& question)> whileOpen;
    // Dismiss was called; a question open then, or asked later, gets the harmless answer.
    bool dismissed = false;
    // Questions open right now.
    int open = 0;

    SearchFailedChoice CannotDetect(const QString& triedPorts) override {
        cannotDetectTexts << triedPorts;
        return Next(searchFailedAnswers, QStringLiteral("CannotDetect"),
                    SearchFailedChoice::Ignore);
    }
    RecoveryChoice CommunicationError() override {
        return Next(recoveryAnswers, QStringLiteral("CommunicationError"),
                    RecoveryChoice::DemoMode);
    }
    bool ConfirmClose() override {
        return Next(confirmAnswers, QStringLiteral("ConfirmClose"), false);
    }
    bool ConfirmWarning(const QString& text) override {
        return Next(confirmAnswers, QStringLiteral("Warning: ") + text, false);
    }
    void Information(const QString& text) override {
        asked << QStringLiteral("Information: ") + text;
    }
    void Warning(const QString& text) override { asked << QStringLiteral("Warning OK: ") + text; }
    void Error(const QString& text) override { asked << QStringLiteral("Error: ") + text; }
    std::optional<QString> OpenFile(const FileDialogRequest& request) override {
        return File(QStringLiteral("Open: "), request);
    }
    std::optional<QString> SaveFile(const FileDialogRequest& request) override {
        return File(QStringLiteral("Save: "), request);
    }
    std::optional<int> Choose(const ChoicePrompt& prompt) override {
        choicePrompts.push_back(prompt);
        const std::optional<int> answer =
            Next(choiceAnswers, QStringLiteral("Choose: ") + QString::fromStdString(prompt.caption),
                 std::optional<int>());
        return answer == kPreselected ? prompt.selected : answer;
    }
    std::optional<QString> Input(const InputPrompt& prompt) override {
        inputPrompts.push_back(prompt);
        const InputAnswer answer =
            Next(inputAnswers, QStringLiteral("Input: ") + QString::fromStdString(prompt.caption),
                 InputAnswer(std::nullopt));
        if (!answer.ok) {
            return std::nullopt;
        }
        return answer.text;
    }
    void ShowElectronicsInfo(const ElectronicsInfoTexts& texts) override {
        asked << QStringLiteral("Info");
        infoShown.push_back(texts);
    }
    void ShowAbout(const AboutTexts& texts) override {
        asked << QStringLiteral("About");
        aboutShown.push_back(texts);
    }
    void Dismiss() override { dismissed = true; }

  private:
    std::optional<QString> File(const QString& kind, const FileDialogRequest& request) {
        fileRequests.push_back(request);
        const QString chosen = Next(fileAnswers, kind + request.title, QString());
        if (chosen.isEmpty()) {
            return std::nullopt;
        }
        return chosen;
    }

    template <typename T>
    T Next(std::deque<T>& answers, const QString& question, const T& fallback) {
        asked << question;
        if (whileOpen && !dismissed) {
            ++open;
            whileOpen(question);
            --open;
        }
        if (dismissed) {
            return fallback;
        }
        if (answers.empty()) {
            unexpected << question;
            return fallback;
        }
        T answer = std::move(answers.front());
        answers.pop_front();
        return answer;
    }
};

}  // namespace korvalin::testing_support
