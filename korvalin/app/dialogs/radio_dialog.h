#pragma once
// TRadioDialog, the choice prompt: a caption, a list of mutually exclusive items, a warning, OK
// and Cancel (also Escape). It has no logic of its own: a command sets it up, shows it modally
// and reads the chosen item.

#include <QDialog>
#include <memory>
#include <optional>

#include "core/commands/command_prompts.h"

class QButtonGroup;

namespace Ui {
class TRadioDialog;
}

namespace korvalin {

class TRadioDialog final : public QDialog {
    Q_OBJECT

  public:
    explicit TRadioDialog(QWidget* owner = nullptr);
    ~TRadioDialog() override;

    // Caption, warning and items (the earlier ones go), with the prompt's item selected or none.
    void SetUp(const ChoicePrompt& prompt);
    // The item selected now; nothing when none is.
    std::optional<int> Selected() const;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    std::unique_ptr<Ui::TRadioDialog> ui_;
    QButtonGroup* items_ = nullptr;
};

}  // namespace korvalin
