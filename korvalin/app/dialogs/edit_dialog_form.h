#pragma once
// TEditDialogForm, the input prompt: a caption, one line to type into, an information line
// (hidden until a caller shows it), warning lines, OK and Cancel (also Escape). It has no logic
// of its own: a command sets it up, shows it modally and reads the text.

#include <QDialog>
#include <QString>
#include <memory>

#include "core/commands/command_prompts.h"

namespace Ui {
class TEditDialogForm;
}

namespace korvalin {

class TEditDialogForm final : public QDialog {
    Q_OBJECT

  public:
    explicit TEditDialogForm(QWidget* owner = nullptr);
    ~TEditDialogForm() override;

    // Caption, the box's text, the information line (then shown) and the warning lines.
    void SetUp(const InputPrompt& prompt);
    QString Text() const;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    std::unique_ptr<Ui::TEditDialogForm> ui_;
};

}  // namespace korvalin
