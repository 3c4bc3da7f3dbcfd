#pragma once
// TPlotSettingsForm, the plot settings dialog of the three plot views: the points or seconds a
// plot shows and, for the two position-based plots, automatic or typed ranges. Created once and
// shown without waiting, above the main window. Apply checks the entry and hands the accepted
// values on; every bad entry gets the one warning and the dialog stays open with the text.

#include <QDialog>
#include <memory>
#include <optional>

#include "core/plots/plot_settings_entry.h"
#include "core/settings/settings.h"
#include "core/settings/units.h"
#include "core/views/main_view.h"

namespace Ui {
class TPlotSettingsForm;
}

namespace korvalin {

class AcquisitionStore;
class UserPrompts;

class TPlotSettingsForm final : public QDialog {
    Q_OBJECT

  public:
    TPlotSettingsForm(QWidget& owner, UserPrompts& prompts);
    ~TPlotSettingsForm() override;

    // Prepares the variant of `view` from the settings, the units and the store's ranges, and
    // shows the dialog. Nothing for a view without plot settings.
    void ShowFor(MainView view, const Settings& settings, const UnitState& units,
                 const AcquisitionStore& store);

  signals:
    // Apply with an accepted entry; the dialog has closed.
    void Applied(const korvalin::PlotSettingsEntry& entry);

  private:
    void FillLimits(MainView view, std::int32_t decimals, const AcquisitionStore& store);
    // The autoscale rule, also the check box's click handler.
    void CheckBox1Click();
    void ApplyClick();

    std::unique_ptr<Ui::TPlotSettingsForm> ui_;
    UserPrompts& prompts_;
    MainView view_ = MainView::EncoderSignal;
    UnitState units_;
    bool velocityLimitsAllowed_ = false;
};

}  // namespace korvalin
