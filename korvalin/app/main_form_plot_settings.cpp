// "Plot Settings" in the three plot views: the dialog checks the entry, the dispatcher applies
// it once the view's thread has stopped, and the settings are saved.

#include <QAction>
#include <QToolButton>

#include "korvalin/settings_file.h"
#include "main_form.h"
#include "plot_settings_form.h"
#include "ui_TMainForm.h"

namespace korvalin {

void TMainForm::CreatePlotSettingsForm() {
    plotSettings_ = new TPlotSettingsForm(*this, *prompts_);
    connect(plotSettings_, &TPlotSettingsForm::Applied, this,
            [this](const PlotSettingsEntry& entry) {
                Apply(instrument_.Dispatch().ApplyPlotSettings(entry));
            });
    // The dialog serves the plot view on screen. Once the engineering window takes over, no view
    // would take its values: it closes instead of dropping an Apply. Queued, so that the menu
    // command has changed the view, whichever handler Qt calls first.
    connect(
        ui_->Engineering1, &QAction::triggered, plotSettings_,
        [this] {
            if (instrument_.Dispatch().EngineeringOpen()) {
                plotSettings_->reject();
            }
        },
        Qt::QueuedConnection);
}

void TMainForm::ShowPlotSettings() {
    if (instrument_.Dispatch().Closing() || instrument_.Dispatch().DemoMode()) {
        return;
    }
    EnsureReplayLengths();
    plotSettings_->ShowFor(instrument_.Dispatch().ViewOnScreen(), settings_, units_,
                           instrument_.Store());
}

void TMainForm::PerformApplyPlotSettings(const PlotSettingsEntry& entry) {
    EnsureReplayLengths();
    ApplyPlotSettings(entry, settings_, instrument_.Store());
    SaveSettings(settingsDirectory_, settings_);
}

}  // namespace korvalin
