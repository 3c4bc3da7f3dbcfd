// "Plot Settings" in the three plot views: the dialog checks the entry, the dispatcher applies
// it once the view's thread has stopped, and the settings are saved.

#include <QToolButton>

#include "korvalin/settings_file.h"
#include "main_form.h"
#include "plot_settings_form.h"
#include "ui_TMainForm.h"

namespace korvalin {

void TMainForm::CreatePlotSettingsForm() {
    plotSettings_ = new TPlotSettingsForm(*this, *prompts_);
    connect(
        plotSettings_, &TPlotSettingsForm::Applied, this,
        [this](const PlotSettingsEntry& entry) { Apply(dispatcher_.ApplyPlotSettings(entry)); });
}

void TMainForm::ShowPlotSettings() {
    if (dispatcher_.Closing() || dispatcher_.DemoMode()) {
        return;
    }
    EnsureReplayLink();
    plotSettings_->ShowFor(dispatcher_.CurrentView(), settings_, units_, *store_);
}

void TMainForm::PerformApplyPlotSettings(const PlotSettingsEntry& entry) {
    EnsureReplayLink();
    ApplyPlotSettings(entry, settings_, *store_);
    SaveSettings(settingsDirectory_, settings_);
}

}  // namespace korvalin
