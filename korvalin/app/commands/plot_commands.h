#pragma once
// The plot views' own commands: the Plot Settings dialog, which checks the entry and leaves the
// change to the dispatcher until the view's thread has stopped, then saves the settings; and
// File > Save Plot Image, which needs no serial line and so waits for nothing.

#include <QObject>
#include <filesystem>

#include "core/instrument/instrument.h"
#include "core/plots/plot_settings_entry.h"
#include "core/settings/settings.h"
#include "core/settings/units.h"
#include "main_window/window_requests.h"
#include "prompts/user_prompts.h"

class QWidget;

namespace Ui {
class TMainForm;
}

namespace korvalin {

class TPlotSettingsForm;

class PlotCommands final : public QObject {
    Q_OBJECT

  public:
    // The dialog is a child of `owner`; every reference must outlive this object, which `owner`
    // deletes with its children.
    PlotCommands(QWidget& owner, Ui::TMainForm& ui, Instrument& instrument, UserPrompts& prompts,
                 WindowRequests& window, Settings& settings, const UnitState& units,
                 const std::filesystem::path& settingsDirectory);

    // "Plot Settings" in a plot view: the dialog with the values of the view on screen.
    void ShowPlotSettings();
    // Performed by the dispatcher once the view's thread has stopped.
    void Perform(const PlotSettingsEntry& entry);

  private:
    void SavePlotImage();

    Ui::TMainForm& ui_;
    Instrument& instrument_;
    UserPrompts& prompts_;
    WindowRequests& window_;
    Settings& settings_;
    const UnitState& units_;
    const std::filesystem::path& settingsDirectory_;
    TPlotSettingsForm* dialog_ = nullptr;
};

}  // namespace korvalin
