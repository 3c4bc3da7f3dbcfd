#pragma once
// The threads of the three plot views, entered in the table from which the acquisition control
// starts a view's thread: Encoder Signal, Signal Strength and Encoder Position.

#include "korvalin/acquisition_threads.h"
#include "korvalin/clock.h"
#include "korvalin/main_thread_hop.h"
#include "korvalin/position_plot_display.h"
#include "korvalin/recovery_prompt.h"
#include "korvalin/signal_plot_display.h"
#include "korvalin/strength_plot_display.h"

namespace korvalin {

// Everything passed must outlive the table's threads.
void RegisterPlotThreads(AcquisitionThreadTable& table, MainThreadHop& hop,
                         SignalPlotDisplay& signalPlot, StrengthPlotDisplay& strengthPlot,
                         PositionPlotDisplay& positionPlot, RecoveryPrompt& prompt, Clock& clock);

}  // namespace korvalin
