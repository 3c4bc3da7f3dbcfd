/*
 * Draws and erases encoder signal points as pairs of dots, and keeps the quality line's list of
 * points in step. Every path, batch or single, goes through the private Draw and Erase, which
 * handle the dots and then report the point to the quality line. An erase must be given a point
 * equal to the one drawn, as the pixels are worked out again from it.
 */
#include "plots/signal_plot.h"

#include <optional>

#include "core/views/encoder_signal/signal_plot_pixels.h"
#include "main_window/view_layout_tables.h"
#include "plots/graph_box.h"
#include "plots/plot_colours.h"
#include "plots/signal_quality_line.h"

namespace korvalin {
namespace {

// signalsShown: 0 pre-processed only, 1 processed only, 2 both.
constexpr int kProcessedOnly = 1;
constexpr int kPreProcessedOnly = 0;

struct Dots {
    std::optional<Pixel> preProcessed;
    std::optional<Pixel> processed;
};

// Drawing and erasing both take their pixels from here, so a dot is erased where it was drawn only
// while the type code and the canvas width stay the same.
Dots DotsOf(const SignalPoint& point, std::uint8_t typeCode, std::int32_t width) {
    return {PreProcessedDot(point, width), ProcessedDot(point, typeCode, width)};
}

void DrawDot(GraphBox::Canvas& canvas, const std::optional<Pixel>& at, const QColor& colour) {
    if (at) {
        canvas.Dot(*at, DotSlope::Down, colour);
    }
}

// Both dots black, whatever is shown, and the grid back where they were.
void EraseDots(GraphBox::Canvas& canvas, const Dots& dots) {
    for (const std::optional<Pixel>& at : {dots.preProcessed, dots.processed}) {
        DrawDot(canvas, at, kPlotBlack);
    }
    // A second pass, because blacking out one dot after restoring the grid around the other could
    // wipe out grid pixels just restored.
    for (const std::optional<Pixel>& at : {dots.preProcessed, dots.processed}) {
        if (at) {
            canvas.RestoreGridAround(*at);
        }
    }
}

}  // namespace

SignalPlot::SignalPlot(GraphBox& box, ElapsedTimeDisplay& time, SignalQualityLine& quality,
                       const Settings& settings, const std::uint8_t& typeCode)
    : box_(box), time_(time), quality_(quality), settings_(settings), typeCode_(typeCode) {}

void SignalPlot::ClearSignalPlot() {
    box_.Clear();
    quality_.Clear();
}

void SignalPlot::DrawSignalBatch(bool eraseOld, const SignalBatch& newPoints,
                                 const SignalBatch& oldPoints, float elapsed) {
    {
        GraphBox::Canvas canvas(box_);
        // Erasing restores the grid under the erased dots, so the new dots lie on top of an
        // intact grid without the whole grid being drawn again.
        if (eraseOld) {
            for (const SignalPoint& point : oldPoints) {
                Erase(canvas, point);
            }
        }
        // New points come after all the erasing; an old dot sharing pixels with a new one would
        // otherwise black it out.
        for (const SignalPoint& point : newPoints) {
            Draw(canvas, point);
        }
    }
    time_.ShowElapsedTime(elapsed);
}

void SignalPlot::EraseSignalPoint(const SignalPoint& point) {
    GraphBox::Canvas canvas(box_);
    Erase(canvas, point);
}

void SignalPlot::DrawSignalPoint(const SignalPoint& point, float elapsed) {
    {
        GraphBox::Canvas canvas(box_);
        Draw(canvas, point);
    }
    time_.ShowElapsedTime(elapsed);
}

void SignalPlot::Draw(GraphBox::Canvas& canvas, const SignalPoint& point) {
    const int shown = ValidPlotChoice(settings_.signalsShown);
    const Dots dots = DotsOf(point, typeCode_, canvas.Width());
    // A choice of 2 passes both tests, and lime then lies over red where the dots overlap.
    if (shown != kProcessedOnly) {
        DrawDot(canvas, dots.preProcessed, kPlotRed);
    }
    if (shown != kPreProcessedOnly) {
        DrawDot(canvas, dots.processed, kPlotLime);
    }
    // Added whatever the choice and even if no dot could be placed, so the figures do not depend
    // on which signals are shown.
    quality_.Add(point);
}

void SignalPlot::Erase(GraphBox::Canvas& canvas, const SignalPoint& point) {
    EraseDots(canvas, DotsOf(point, typeCode_, canvas.Width()));
    quality_.Remove(point);
}

}  // namespace korvalin
