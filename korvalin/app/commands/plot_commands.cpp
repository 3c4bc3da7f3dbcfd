#include "commands/plot_commands.h"

#include <QAction>
#include <QWidget>

#include "core/settings/settings_file.h"
#include "dialogs/plot_settings_form.h"
#include "plots/plot_image.h"
#include "ui_TMainForm.h"

namespace korvalin {

PlotCommands::PlotCommands(QWidget& owner, Ui::TMainForm& ui, Instrument& instrument,
                           UserPrompts& prompts, WindowRequests& window, Settings& settings,
                           const UnitState& units, const std::filesystem::path& settingsDirectory)
    : QObject(&owner),
      ui_(ui),
      instrument_(instrument),
      prompts_(prompts),
      window_(window),
      settings_(settings),
      units_(units),
      settingsDirectory_(settingsDirectory),
      dialog_(new TPlotSettingsForm(owner, prompts)) {
    connect(dialog_, &TPlotSettingsForm::Applied, this, [this](const PlotSettingsEntry& entry) {
        window_.Apply(instrument_.Dispatch().ApplyPlotSettings(entry));
    });
    // The dialog serves the plot view on screen. Once the engineering window takes over, no view
    // would take its values: it closes instead of dropping an Apply. Queued, so that the menu
    // command has changed the view, whichever handler Qt calls first.
    connect(
        ui.Engineering1, &QAction::triggered, dialog_,
        [this] {
            if (instrument_.Dispatch().EngineeringOpen()) {
                dialog_->reject();
            }
        },
        Qt::QueuedConnection);
    connect(ui.SavePlotImage1, &QAction::triggered, this, &PlotCommands::SavePlotImage);
}

void PlotCommands::ShowPlotSettings() {
    if (instrument_.Dispatch().Closing() || instrument_.Dispatch().DemoMode()) {
        return;
    }
    instrument_.EnsureReplayLengths(settings_);
    dialog_->ShowFor(instrument_.Dispatch().ViewOnScreen(), settings_, units_, instrument_.Store());
}

void PlotCommands::Perform(const PlotSettingsEntry& entry) {
    instrument_.EnsureReplayLengths(settings_);
    ApplyPlotSettings(entry, settings_, instrument_.Store());
    SaveSettings(settingsDirectory_, settings_);
}

// The picture is taken when the command is chosen: what the user saw, not what the plot shows
// once the dialog closes.
void PlotCommands::SavePlotImage() {
    const QImage image = PlotAreaImage(ui_);
    const std::optional<QString> file = prompts_.SaveFile(SavePlotImageDialog());
    if (!file) {
        return;
    }
    if (const std::optional<QString> failure = WritePlotImage(image, *file)) {
        prompts_.Error(*failure);
    }
}

}  // namespace korvalin
