#pragma once
// TEncoderSetupForm, the "Encoder Setup" dialog: encoder type, display unit and rotary grating,
// including the user's own gratings. It works on the window's settings directly; Apply hands
// over to the window, which shows the new units, restarts the plots and saves.

#include <QDialog>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <memory>

#include "core/settings/settings.h"

class QButtonGroup;
class QRadioButton;

namespace Ui {
class TEncoderSetupForm;
}

namespace korvalin {

class UserPrompts;

class TEncoderSetupForm final : public QDialog {
    Q_OBJECT

  public:
    struct Handlers {
        // After Apply has written the settings: show, recompute, restart the plots, save.
        std::function<void()> applied;
        // Remove All Custom Gratings saves at once.
        std::function<void()> save;
    };

    TEncoderSetupForm(Settings& settings, UserPrompts& prompts, Handlers handlers,
                      QWidget* owner = nullptr);
    ~TEncoderSetupForm() override;

    // The units offered now, in order.
    QStringList UnitItems() const;
    // Where the settings file is, for the hover text that tells how to change the pitch.
    void SetSettingsDirectory(const std::filesystem::path& directory);

    // Cancel, Escape and the title bar's close: choices not applied are dropped, and a custom
    // grating added in this showing is taken back, so gratings and their names stay aligned.
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void ShowSettings();
    void EncoderTypeClick(int type);
    void FillUnits(int type);
    void ApplyCustomGratingRule();
    void AddCustomGratingClick();
    void RemoveAllClick();
    void ApplyClick();
    int SelectedUnit() const;

    std::unique_ptr<Ui::TEncoderSetupForm> ui_;
    Settings& settings_;
    UserPrompts& prompts_;
    Handlers handlers_;
    QButtonGroup* typeButtons_;
    QButtonGroup* unitButtons_;
    std::vector<QRadioButton*> units_;
    // Gratings added since the dialog was last shown.
    int addedGratings_ = 0;
};

}  // namespace korvalin
