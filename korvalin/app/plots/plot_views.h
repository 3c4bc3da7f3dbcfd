#pragma once
// The plots of the three plot views, all drawing into the window's GraphBox: what the plot
// threads show, and the signal quality line under the encoder signal plot.

#include <cstdint>

#include "core/settings/settings.h"
#include "core/settings/units.h"
#include "core/views/status/status_display.h"
#include "plots/position_plot.h"
#include "plots/signal_plot.h"
#include "plots/signal_quality_line.h"
#include "plots/strength_plot.h"

namespace Ui {
class TMainForm;
}

namespace korvalin {

class PlotViews {
  public:
    // Everything passed is the window's own and outlives the plots.
    PlotViews(Ui::TMainForm& ui, ElapsedTimeDisplay& time, const Settings& settings,
              const UnitState& units, const std::uint8_t& typeCode);

    SignalPlot& Signal() { return signal_; }
    StrengthPlot& Strength() { return strength_; }
    PositionPlot& Position() { return position_; }

    // Black with the grid, whichever view is on screen.
    void ClearPlotArea();

  private:
    GraphBox& box_;
    SignalQualityLine quality_;
    SignalPlot signal_;
    StrengthPlot strength_;
    PositionPlot position_;
};

}  // namespace korvalin
