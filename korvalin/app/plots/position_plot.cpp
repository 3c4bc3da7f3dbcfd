/*
 * Draws position and velocity curves over a time window, either one segment per live sample or a
 * whole window from buffers. Both paths turn times into columns with TimeX and values into rows
 * with ValueY, and draw through a Canvas that lasts for the call. Each curve has its own value
 * range but shares the time axis. Neither path clears the box: that is a separate call,
 * ClearPlotArea, and new lines go over what the image holds.
 */
#include "plots/position_plot.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/plots/plot_axis_texts.h"
#include "core/views/position/position_plot_pixels.h"
#include "main_window/view_layout_tables.h"
#include "plots/graph_box.h"
#include "plots/plot_colours.h"

namespace korvalin {
namespace {

// plotsShown: 0 position only, 1 velocity only, 2 both.
constexpr int kPositionOnly = 0;
constexpr int kVelocityOnly = 1;

// The segment of one curve from x0 to x1, when both values can be placed.
void DrawSegment(GraphBox::Canvas& canvas, std::int32_t x0, std::int32_t x1, double from, double to,
                 const PlotRange& range, const QColor& colour) {
    const std::optional<std::int32_t> y0 = ValueY(from, range, canvas.Height());
    const std::optional<std::int32_t> y1 = ValueY(to, range, canvas.Height());
    if (y0 && y1) {
        canvas.Segment({x0, *y0}, {x1, *y1}, colour);
    }
}

struct TimeAxis {
    double start;
    double length;
};

// One curve of the window as a polyline: a first point at x = 0 with the first entry's value,
// then every entry at its time. A point that cannot be placed breaks the line there rather than
// ending the redraw, so the rest of the window still shows.
template <typename Value>
void DrawCurve(GraphBox::Canvas& canvas, std::span<Value> values, std::span<float> times,
               std::size_t count, const TimeAxis& axis, const PlotRange& range,
               const QColor& colour) {
    // Holds the points since the last break. If entry 3 of 5 cannot be placed, the points up to
    // entry 2 are drawn as one line and entries 4 and 5 as another.
    std::vector<Pixel> run;
    const auto flush = [&] {
        canvas.Polyline(run, colour);
        run.clear();
    };
    // Index 1 is the first entry used and index 0 is never read, so the caller must pass at least
    // two values.
    if (const auto y = ValueY(static_cast<double>(values[1]), range, canvas.Height())) {
        run.push_back({0, *y});
    }
    // The end is inclusive, so count must be below the size of both spans; RedrawPositionWindow
    // sees to that.
    for (std::size_t entry = 1; entry <= count; ++entry) {
        const auto x =
            TimeX(static_cast<double>(times[entry]), axis.start, axis.length, canvas.Width());
        const auto y = ValueY(static_cast<double>(values[entry]), range, canvas.Height());
        if (x && y) {
            run.push_back({*x, *y});
        } else {
            flush();
        }
    }
    flush();
}

}  // namespace

PositionPlot::PositionPlot(GraphBox& box, ElapsedTimeDisplay& time,
                           const PositionPlotLabels& labels, const Settings& settings,
                           const UnitState& units)
    : box_(box), time_(time), labels_(labels), settings_(settings), units_(units) {}

bool PositionPlot::ShowsPosition() const {
    // Each of these two tests only rules out the other curve's exclusive choice, so 2 passes both
    // and shows both curves.
    return ValidPlotChoice(settings_.plotsShown) != kVelocityOnly;
}

bool PositionPlot::ShowsVelocity() const {
    return ValidPlotChoice(settings_.plotsShown) != kPositionOnly;
}

void PositionPlot::ClearPlotArea() {
    box_.Clear();
}

void PositionPlot::ShowTimeAxis(float windowStart, float windowEnd) {
    WriteTexts(labels_.time, TimeAxisTexts(windowStart, windowEnd));
}

void PositionPlot::ShowPositionVelocityAxes(std::int32_t positionMin, std::int32_t positionMax,
                                            float velocityMin, float velocityMax) {
    WriteTexts(labels_.position, PositionPlotAxisTexts(positionMin, positionMax, units_));
    WriteTexts(labels_.velocity, VelocityAxisTexts(velocityMin, velocityMax, units_));
}

void PositionPlot::PlotPositionSegment(PositionPoint sample, PositionPoint previous, float elapsed,
                                       float interval, float windowStart, float windowLength,
                                       const PositionRanges& ranges, std::int32_t windowPoints) {
    // A window's first point starts its own segment: no line from the previous window.
    if (windowPoints == 1) {
        // With equal values at both ends the segment is level, at the sample's own height.
        previous = sample;
    }
    // Done before the column check, so the time display moves on even when the segment cannot be
    // placed.
    time_.ShowElapsedTime(elapsed);
    GraphBox::Canvas canvas(box_);
    // The segment covers the interval that ends at this sample: elapsed 10 with interval 0.5 runs
    // from 9.5 to 10.
    const auto x0 = TimeX(static_cast<double>(elapsed) - static_cast<double>(interval), windowStart,
                          windowLength, canvas.Width());
    const auto x1 = TimeX(elapsed, windowStart, windowLength, canvas.Width());
    if (!x0 || !x1) {
        return;
    }
    if (ShowsPosition()) {
        DrawSegment(canvas, *x0, *x1, previous.position, sample.position, PositionRangeOf(ranges),
                    kPlotLime);
    }
    // Drawn second, so red covers lime where the curves meet.
    if (ShowsVelocity()) {
        DrawSegment(canvas, *x0, *x1, previous.velocity, sample.velocity, VelocityRangeOf(ranges),
                    kPlotRed);
    }
}

void PositionPlot::RedrawPositionWindow(const PositionWindowBuffers& window, float windowStart,
                                        float windowLength, const PositionRanges& ranges,
                                        std::int32_t count) {
    // The shortest buffer sets the limit, since one index reads the times and the values together.
    const std::size_t available =
        std::min({window.positions.size(), window.velocities.size(), window.times.size()});
    if (count < 1 || available < 2) {
        return;
    }
    // The last usable index is one below the size: a count of 100 with buffers of 50 gives 49. The
    // checks above keep the cast from seeing a negative count and the subtraction from reaching
    // zero.
    const std::size_t last = std::min(static_cast<std::size_t>(count), available - 1);
    const TimeAxis axis{windowStart, windowLength};
    GraphBox::Canvas canvas(box_);
    if (ShowsPosition()) {
        DrawCurve(canvas, window.positions, window.times, last, axis, PositionRangeOf(ranges),
                  kPlotLime);
    }
    if (ShowsVelocity()) {
        DrawCurve(canvas, window.velocities, window.times, last, axis, VelocityRangeOf(ranges),
                  kPlotRed);
    }
}

}  // namespace korvalin
