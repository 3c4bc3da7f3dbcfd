#pragma once
// TInfoForm, the electronics information dialog: model, firmware and version words, operating
// hours and power-on cycles, port and baud rate, as one snapshot. Shown without waiting; OK hides
// it.

#include <QDialog>
#include <memory>

#include "core/commands/electronics_info.h"

namespace Ui {
class TInfoForm;
}

namespace korvalin {

class TInfoForm final : public QDialog {
    Q_OBJECT

  public:
    explicit TInfoForm(QWidget* owner = nullptr);
    ~TInfoForm() override;

    // A type line of nothing leaves the model line as it was.
    void Fill(const ElectronicsInfoTexts& texts);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    std::unique_ptr<Ui::TInfoForm> ui_;
};

}  // namespace korvalin
