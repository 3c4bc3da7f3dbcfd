#pragma once
// What the plots of the signal strength and position views are set to. The main thread writes
// them while an acquisition thread reads them; each is a single atomic word.

#include <atomic>
#include <cstdint>

namespace korvalin {

struct PlotSettings {
    std::atomic<std::int32_t> pointsToDisplay{0};      // points of the encoder signal plot
    std::atomic<std::int32_t> strengthSweepPoints{0};  // points of one signal strength sweep
    std::atomic<float> positionWindow{0.0f};           // time window of the position plot, s

    std::atomic<bool> strengthRescale{true};   // start a new sweep: clear, restart the range
    std::atomic<bool> strengthRedraw{false};   // the thread asks for the axis labels again
    std::atomic<bool> strengthManual{false};   // use strengthMin..strengthMax
    std::atomic<std::int32_t> strengthMin{0};  // counts
    std::atomic<std::int32_t> strengthMax{0};

    std::atomic<bool> positionRescale{true};   // restart the automatic ranges, clear the plot
    std::atomic<bool> positionRedraw{false};   // clear the plot and show the labels again
    std::atomic<bool> positionManual{false};   // use the ranges below
    std::atomic<std::int32_t> positionMin{0};  // counts
    std::atomic<std::int32_t> positionMax{0};
    std::atomic<float> velocityMin{0.0f};  // counts per second
    std::atomic<float> velocityMax{0.0f};
};

}  // namespace korvalin
