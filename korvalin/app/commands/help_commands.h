#pragma once
// The Help menu, the help of the two search prompts and the about box. The pages are HTML files
// in the help folder of the data directory, opened in the desktop's browser. The prompts are made
// before this object and reach the search prompts' page through ShowPromptHelp.

#include <QObject>
#include <QString>

#include "prompts/user_prompts.h"

namespace Ui {
class TMainForm;
}

namespace korvalin {

class HelpCommands final : public QObject {
    Q_OBJECT

  public:
    // Connects the Help menu's items. `prompts` must outlive this object, which `parent` deletes
    // with its children.
    HelpCommands(QObject& parent, const Ui::TMainForm& ui, UserPrompts& prompts,
                 QString dataDirectory);

    // The page of the search prompts: nothing found, and the connection lost.
    void ShowPromptHelp();
    // A section of a page: `anchor` names it (empty: the top of the page).
    void ShowHelpPage(const QString& page, const QString& anchor = QString());

  private:
    void ShowAbout();

    UserPrompts& prompts_;
    QString dataDirectory_;
};

}  // namespace korvalin
