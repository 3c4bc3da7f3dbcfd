/*
 * Keeps the current window's limits and points: Advance numbers a sample and Store files it under
 * that number, so each Store needs its Advance first.
 */
#include "core/views/position/position_window.h"

namespace korvalin {

PositionWindow::PositionWindow(float start, float length) : start_(start), end_(start + length) {}

bool PositionWindow::Advance(float interval, float accumulator, float length, Close close) {
    elapsed_ += interval;
    // With length 10 and intervals of 2.5, the fourth sample of the first window closes it live,
    // the fifth in a replay.
    const bool timeUp = close == Close::AtLength ? elapsed_ >= length : elapsed_ > length;
    // The last usable number is 19999, the final array entry.
    const bool full = points_ >= kCapacity - 1;
    if (!timeUp && !full) {
        ++points_;
        return false;
    }
    start_ = accumulator + interval;
    end_ = start_ + length;
    elapsed_ = 0.0f;
    points_ = 1;
    return true;
}

void PositionWindow::Store(std::int32_t position, float velocity, float time) {
    positions_[static_cast<std::size_t>(points_)] = position;
    velocities_[static_cast<std::size_t>(points_)] = velocity;
    times_[static_cast<std::size_t>(points_)] = time;
}

PositionWindowCopy::PositionWindowCopy(const PositionWindow& window) {
    // One more than the points, as entry 0 is copied too: 3 points take 4 entries.
    const auto end = static_cast<std::size_t>(window.Points()) + 1;
    positions_.assign(window.Positions().begin(), window.Positions().begin() + end);
    velocities_.assign(window.Velocities().begin(), window.Velocities().begin() + end);
    times_.assign(window.Times().begin(), window.Times().begin() + end);
}

}  // namespace korvalin
