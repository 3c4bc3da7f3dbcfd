#pragma once
// TAboutBoxForm, the about box: the program's logo, name, version, comments and legal notice,
// a web address and the version of the serial command library. Shown without waiting; OK hides
// it.

#include <QDialog>
#include <memory>

#include "core/commands/about_texts.h"

namespace Ui {
class TAboutBoxForm;
}

namespace korvalin {

class TAboutBoxForm final : public QDialog {
    Q_OBJECT

  public:
    explicit TAboutBoxForm(QWidget* owner = nullptr);
    ~TAboutBoxForm() override;

    void Fill(const AboutTexts& texts);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    std::unique_ptr<Ui::TAboutBoxForm> ui_;
};

}  // namespace korvalin
