#pragma once
// What the plots of the three plot views are set to: their lengths, and the value scales of the
// signal strength and position plots.
//
// Shared between threads:
//   field                writer                       reader             when
//   pointsToDisplay      main thread                  signal thread      each step
//   strengthSweepPoints  main thread                  strength thread    each step
//   positionWindow       main thread                  position thread    each step
//   strength, position   see plot_scale.h: one lock per scale
// The lengths are single atomic words, each meaningful alone.

#include <atomic>
#include <cstdint>

#include "core/plots/auto_range.h"
#include "core/plots/plot_scale.h"
#include "core/views/position/position_plot_display.h"

namespace korvalin {

struct PlotSettings {
    std::atomic<std::int32_t> pointsToDisplay{0};      // points of the encoder signal plot
    std::atomic<std::int32_t> strengthSweepPoints{0};  // points of one signal strength sweep
    std::atomic<float> positionWindow{0.0f};           // time window of the position plot, s

    PlotScale<CountRange> strength;      // counts
    PlotScale<PositionRanges> position;  // counts, and counts per second
};

}  // namespace korvalin
