#pragma once
// The acquisition thread of the Status and Setup view. Live, it polls status, the two A/D
// registers and the position as fast as the line allows and appends each sample to the status
// data set; in replay it shows the review window at the recorded pace. After every sample the
// status display is updated on the main thread, with the signal magnitude averaged over four
// samples.

#include <cstdint>

#include "core/acquisition/acquisition_thread.h"
#include "core/acquisition/data_sets.h"
#include "core/acquisition/line_access.h"
#include "core/views/status/status_display.h"

namespace korvalin {

class MainThread final : public AcquisitionThread {
  public:
    // On the main thread, suspended. Live mode clears the receive buffer once.
    MainThread(const LineAccess& line, AcquisitionMode mode, MainThreadHop& hop,
               StatusDisplay& display, RecoveryPrompt& recovery, Clock& clock = DefaultClock());

  private:
    void LiveStep() override;
    void ReplayStep() override;
    // Publishes where the run ended; recovery follows repeated failures.
    void FinishRun() override;

    // The four reads of one sample; false after a failure (already counted).
    bool ReadSample(std::int32_t& status, std::int32_t& xAD, std::int32_t& yAD,
                    std::int32_t& position);
    // What one display step shows, copied out of the ring.
    struct ShownSample {
        std::int32_t position;
        std::int32_t xAD;
        std::int32_t yAD;
        std::int32_t status;
        float elapsed;
    };

    // The current slot's values, handed to the display step on the main thread.
    void HandOverDisplayStep(float elapsed);
    // Main thread: averages the magnitude and updates the status display with `sample`.
    void DisplayStep(const ShownSample& sample);

    SetupStatusData& data_;
    StatusDisplay& display_;

    std::int32_t slot_;       // the slot being written or replayed
    std::int32_t remaining_;  // live: mirrors writeIndex; replay: samples still to show

    // Touched only by the display steps, on the main thread, one at a time in order.
    float magnitudeSum_ = 0.0f;
    std::int32_t averageCount_ = 0;
    bool averageReady_ = false;
};

}  // namespace korvalin
