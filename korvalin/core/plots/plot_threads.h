#pragma once
// The threads of the three plot views, entered in the table from which the acquisition control
// starts a view's thread: Encoder Signal, Signal Strength and Encoder Position.

#include "core/acquisition/acquisition_threads.h"
#include "core/acquisition/recovery_prompt.h"
#include "core/threads/main_thread_hop.h"
#include "core/time/clock.h"
#include "core/views/encoder_signal/signal_plot_display.h"
#include "core/views/position/position_plot_display.h"
#include "core/views/signal_strength/strength_plot_display.h"

namespace korvalin {

// Everything passed must outlive the table's threads.
void RegisterPlotThreads(AcquisitionThreadTable& table, MainThreadHop& hop,
                         SignalPlotDisplay& signalPlot, StrengthPlotDisplay& strengthPlot,
                         PositionPlotDisplay& positionPlot, RecoveryPrompt& prompt, Clock& clock);

}  // namespace korvalin
