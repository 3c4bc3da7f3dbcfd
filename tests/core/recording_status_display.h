#pragma once
// A status display and a recovery prompt that remember what they were asked to show.

#include <cstdint>
#include <functional>
#include <vector>

#include "core/acquisition/recovery_prompt.h"
#include "core/views/status/status_display.h"

namespace korvalin::testing_support {

struct StatusUpdate {
    std::int32_t position;
    float magnitude;
    std::int16_t status;
    float elapsed;
    bool replaying;
    bool averageReady;
};

class RecordingStatusDisplay final : public StatusDisplay {
  public:
    void UpdateStatusDisplay(std::int32_t position, float magnitude, std::int16_t status,
                             float elapsed, bool replaying, bool averageReady) override {
        updates.push_back({position, magnitude, status, elapsed, replaying, averageReady});
        if (onUpdate) {
            onUpdate(updates.size());
        }
    }
    void ShowElapsedTime(float seconds) override { elapsedShown.push_back(seconds); }

    std::vector<StatusUpdate> updates;
    std::vector<float> elapsedShown;
    // Called after each update with the number of updates so far.
    std::function<void(std::size_t)> onUpdate;
};

class RecordingRecoveryPrompt final : public RecoveryPrompt {
  public:
    void RecoverCommunication() override { ++calls; }
    int calls = 0;
};

}  // namespace korvalin::testing_support
