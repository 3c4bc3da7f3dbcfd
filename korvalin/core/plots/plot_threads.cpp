/*
 * Fills the thread table with one creator for each plot view, keyed by the kind of data file that
 * the view records. The three creators share the hop, the recovery prompt and the clock, while
 * each gets the display of its own plot.
 */
#include "core/plots/plot_threads.h"

#include "core/views/encoder_signal/lissajous_thread.h"
#include "core/views/position/position_thread.h"
#include "core/views/signal_strength/signal_strength_thread.h"

namespace korvalin {

void RegisterPlotThreads(AcquisitionThreadTable& table, MainThreadHop& hop,
                         SignalPlotDisplay& signalPlot, StrengthPlotDisplay& strengthPlot,
                         PositionPlotDisplay& positionPlot, RecoveryPrompt& prompt, Clock& clock) {
    table.Set(DataFileKind::EncoderSignal,
              LissajousThread::Creator(hop, signalPlot, prompt, clock));
    table.Set(DataFileKind::SignalStrength,
              SignalStrengthThread::Creator(hop, strengthPlot, prompt, clock));
    table.Set(DataFileKind::PositionVelocity,
              PositionThread::Creator(hop, positionPlot, prompt, clock));
}

}  // namespace korvalin
