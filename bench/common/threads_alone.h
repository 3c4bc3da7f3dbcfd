#pragma once
// The views' acquisition threads alone, as the window would run them but with displays that draw
// nothing and a main-thread hop this thread pumps: what the line and the threads allow before a
// window takes its share. One view's thread runs live at a time.

#include <cstdint>
#include <memory>

#include "core/acquisition/recovery_prompt.h"
#include "core/data_files/data_file_kind.h"
#include "core/instrument/instrument.h"
#include "core/threads/queued_main_thread_hop.h"
#include "core/views/silent_displays.h"
#include "core/views/status/status_display.h"

namespace korvalin::bench {

// One live run of a view's thread.
struct ThreadAloneRun {
    std::int32_t samples = 0;  // stored in the view's data set
    double seconds = 0.0;
    double cpuSeconds = 0.0;  // of the whole process meanwhile
    bool stopped = false;     // the thread ended when asked
};

class ThreadsAlone {
  public:
    ThreadsAlone();
    // Stops the main-thread hop, waits for the threads and closes the port.
    ~ThreadsAlone();
    ThreadsAlone(const ThreadsAlone&) = delete;
    ThreadsAlone& operator=(const ThreadsAlone&) = delete;

    // Finds the electronics on COM `com` (the port map comes from BVCMDS_PORTS).
    bool Connect(int com);
    // The thread of `view` live for `seconds`, then stopped; the view's data set starts empty.
    ThreadAloneRun Run(DataFileKind view, double seconds);
    // Recovery prompts the threads asked for so far.
    int Recoveries() const { return displays_.recoveries; }

  private:
    struct Displays final : StatusDisplay, RecoveryPrompt {
        void ShowElapsedTime(float) override {}
        void UpdateStatusDisplay(std::int32_t, float, std::int16_t, float, bool, bool) override {}
        void RecoverCommunication() override { ++recoveries; }

        SilentSignalPlot signalPlot;
        SilentStrengthPlot strengthPlot;
        SilentPositionPlot positionPlot;
        int recoveries = 0;
    };

    Displays displays_;
    QueuedMainThreadHop hop_;
    Instrument instrument_;
};

}  // namespace korvalin::bench
