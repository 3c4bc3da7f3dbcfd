#include "commands/assistant_commands.h"

#include <QAction>
#include <QWidget>

#include "assistant/installation_assistant.h"

namespace korvalin {

AssistantCommands::AssistantCommands(QWidget& owner, QAction& menuItem, AssistantWindow& window)
    : QObject(&owner), owner_(owner), window_(window) {
    connect(&menuItem, &QAction::triggered, this, &AssistantCommands::Open);
}

void AssistantCommands::Open() {
    if (window_.Device().Dispatch().Closing()) {
        return;
    }
    if (assistant_ == nullptr) {
        assistant_ = new TInstallationAssistant(window_, &owner_);
        // A finished assistant is not shown again: the next opening starts afresh.
        connect(assistant_, &QDialog::finished, assistant_, &QObject::deleteLater);
    }
    assistant_->show();
    assistant_->raise();
    assistant_->activateWindow();
}

TInstallationAssistant* AssistantCommands::Current() const {
    return assistant_.data();
}

void AssistantCommands::EndForExit() {
    if (assistant_ != nullptr) {
        assistant_->Abandon();
        assistant_->deleteLater();
    }
}

void AssistantCommands::Destroy() {
    delete assistant_.data();
}

}  // namespace korvalin
