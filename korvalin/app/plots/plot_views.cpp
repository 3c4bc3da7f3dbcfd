/*
 * Builds the three plots over one shared GraphBox. The plots take box_ and quality_ in their
 * constructors, so the class must keep declaring those two before them.
 */
#include "plots/plot_views.h"

#include "ui_TMainForm.h"

namespace korvalin {

PlotViews::PlotViews(Ui::TMainForm& ui, ElapsedTimeDisplay& time, const Settings& settings,
                     const UnitState& units, const std::uint8_t& typeCode)
    : box_(*ui.GraphBox),
      quality_(*ui.SignalQualityText),
      signal_(box_, time, quality_, settings, typeCode),
      strength_(box_, time, BottomAxisLabels(ui), units),
      position_(box_, time,
                {BottomAxisLabels(ui), Upward(LeftAxisLabels(ui)), Upward(SecondAxisLabels(ui))},
                settings, units) {}

void PlotViews::ClearPlotArea() {
    box_.Clear();
}

}  // namespace korvalin
