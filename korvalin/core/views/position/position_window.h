#pragma once
// The time window of the position plot and the points drawn in it, kept so that the window can
// be redrawn when a range grows.
//
// A window lasts a set length of recorded time. The sample whose accumulated time in the window
// reaches the length (live) or passes it (replay) opens the next window, which starts at that
// sample's elapsed time. Points are numbered from 1 in each window. The buffers hold
// kCapacity - 1 points; a window that would collect more is closed early and the next sample
// opens a new one, so nothing is ever written past them.

#include <array>
#include <cstdint>
#include <vector>

#include "core/views/position/position_plot_display.h"

namespace korvalin {

class PositionWindow {
  public:
    static constexpr std::int32_t kCapacity = 20000;

    // Whether the accumulated time must reach the length or pass it to close a window.
    enum class Close { AtLength, PastLength };

    // The first window, from `start` for `length` seconds, still without points.
    PositionWindow(float start, float length);

    // Counts one sample of `interval` seconds whose predecessor's elapsed time was
    // `accumulator`. True when the sample opened a new window: its start is then the sample's
    // elapsed time (accumulator + interval) and its end start + `length`.
    bool Advance(float interval, float accumulator, float length, Close close);

    // Stores the point numbered Points().
    void Store(std::int32_t position, float velocity, float time);

    float Start() const { return start_; }
    float End() const { return end_; }
    std::int32_t Points() const { return points_; }

    // Indexed by point number; entry 0 is unused.
    const std::array<std::int32_t, kCapacity>& Positions() const { return positions_; }
    const std::array<float, kCapacity>& Velocities() const { return velocities_; }
    const std::array<float, kCapacity>& Times() const { return times_; }

  private:
    float start_;
    float end_;
    float elapsed_ = 0.0f;
    std::int32_t points_ = 0;
    std::array<std::int32_t, kCapacity> positions_{};
    std::array<float, kCapacity> velocities_{};
    std::array<float, kCapacity> times_{};
};

// The points of a window so far, copied, so that the plot can redraw them while the thread
// fills the window on.
class PositionWindowCopy {
  public:
    explicit PositionWindowCopy(const PositionWindow& window);

    // Entries 0 .. the window's Points().
    PositionWindowBuffers Buffers() { return {positions_, velocities_, times_}; }

  private:
    std::vector<std::int32_t> positions_;
    std::vector<float> velocities_;
    std::vector<float> times_;
};

}  // namespace korvalin
