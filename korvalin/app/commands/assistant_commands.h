#pragma once
// Tools > Installation Assistant: opens the assistant, or brings the open one to the front. One
// assistant at a time; each opening starts a new one. The exit ends the open one before the
// window begins to shut down, and the window's end deletes it before its parts go.

#include <QObject>
#include <QPointer>

class QAction;
class QWidget;

namespace korvalin {

class AssistantWindow;
class TInstallationAssistant;

class AssistantCommands final : public QObject {
    Q_OBJECT

  public:
    // Connects the menu item. `window` and `owner` (the main window, the assistant's parent)
    // must outlive this object, which `owner` deletes with its children.
    AssistantCommands(QWidget& owner, QAction& menuItem, AssistantWindow& window);

    void Open();
    // The open assistant, if any.
    TInstallationAssistant* Current() const;
    // The exit is confirmed: the open assistant asks nothing more and goes. Also from inside one
    // of its own prompts, whose caller finds it abandoned when the prompt returns.
    void EndForExit();
    // The window is going: the open assistant goes at once.
    void Destroy();

  private:
    QWidget& owner_;
    AssistantWindow& window_;
    QPointer<TInstallationAssistant> assistant_;
};

}  // namespace korvalin
