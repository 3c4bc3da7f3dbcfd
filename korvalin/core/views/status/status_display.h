#pragma once
// Where the acquisition reaches the Status and Setup view. The program implements it with its
// window; every call comes on the main thread (threads go through Synchronize).

#include <cstdint>

namespace korvalin {

// The elapsed-time readout, also used by the acquisition control for review positions.
class ElapsedTimeDisplay {
  public:
    virtual ~ElapsedTimeDisplay() = default;

    virtual void ShowElapsedTime(float seconds) = 0;
};

class StatusDisplay : public ElapsedTimeDisplay {
  public:
    // position: counts relative to the zero; magnitude: the mean of the last four signal
    // magnitudes when averageReady (otherwise to be ignored); elapsed: the data set's time
    // accumulator; replaying: a replay rather than a live run.
    virtual void UpdateStatusDisplay(std::int32_t position, float magnitude, std::int16_t status,
                                     float elapsed, bool replaying, bool averageReady) = 0;
};

}  // namespace korvalin
