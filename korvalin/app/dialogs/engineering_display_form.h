#pragma once
// TEngineeringDisplay, the engineering window: the twenty register and counter values of the
// latest complete refresh in hexadecimal, and the register write. Created once by the main
// window and shown and hidden from then on; it stays on top and has only a close button.
//
// The write buttons never touch the line: each checks its box and hands the value to the main
// window, whose dispatcher writes once the reads have stopped. A bad entry sends nothing.

#include <QWidget>
#include <cstdint>
#include <memory>

#include "core/engineering/engineering_display.h"

namespace Ui {
class TEngineeringDisplay;
}

namespace korvalin {

class UserPrompts;

class TEngineeringDisplay final : public QWidget, public EngineeringDisplay {
    Q_OBJECT

  public:
    // `owner` is the main window: the window centres on it. The prompts show the error box.
    TEngineeringDisplay(QWidget& owner, UserPrompts& prompts);
    ~TEngineeringDisplay() override;

    void ShowEngineeringValues(const EngineeringTexts& texts) override;
    // The engineering write switch of the Settings menu.
    void SetWritesEnabled(bool on);
    // Complete refreshes shown so far, for the benchmark.
    std::uint64_t RefreshCount() const { return refreshes_; }

  signals:
    // FormActivate: the window has come up.
    void Activated();
    // FormClose: the user closed the window.
    void Closed();
    void WriteRegisterRequested(std::int32_t word);
    void WriteInterpolationRequested(std::int32_t depth);
    void WriteStateFreqRequested(std::int32_t value);

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Escape closes the window as its close button does.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void ApplyLook();
    void WriteRegisterButtonClick();
    void WriteinterpbuttonClick();
    void WriteparambuttonClick();
    // "Invalid Register Data input."
    void RefuseEntry();

    std::unique_ptr<Ui::TEngineeringDisplay> ui_;
    QWidget& owner_;
    UserPrompts& prompts_;
    std::uint64_t refreshes_ = 0;
};

}  // namespace korvalin
