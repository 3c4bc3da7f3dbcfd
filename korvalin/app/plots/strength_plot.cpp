/*
 * Plots signal strength against position, one dot per sample. A live sample's strength becomes a
 * height in pixels, which is drawn and handed back to the caller; a sweep is redrawn from such
 * heights without the raw readings. Both paths share DrawStrengthDot.
 */
#include "plots/strength_plot.h"

#include <algorithm>
#include <optional>

#include "core/plots/plot_pixel.h"
#include "core/views/signal_strength/strength_plot_pixels.h"
#include "plots/graph_box.h"
#include "plots/plot_colours.h"

namespace korvalin {
namespace {

// The dot of a sample `height` pixels up at the position's column, if both can be pixels.
void DrawStrengthDot(GraphBox::Canvas& canvas, std::int32_t position, std::int32_t height,
                     std::int32_t minimum, std::int32_t maximum) {
    const std::optional<std::int32_t> x = StrengthX(position, minimum, maximum, canvas.Width());
    // A stored height comes back from a file-fed sweep unchecked: 64 bits cannot overflow.
    const std::optional<std::int32_t> y =
        PixelCoordinate(static_cast<double>(static_cast<std::int64_t>(canvas.Height()) - height));
    // Rows count down from the top, so a height of 100 in a box 400 pixels high lands on row 300.
    if (x && y) {
        canvas.Dot({*x, *y}, DotSlope::Up, kPlotLime);
    }
}

}  // namespace

StrengthPlot::StrengthPlot(GraphBox& box, ElapsedTimeDisplay& time,
                           const AxisLabels& positionLabels, const UnitState& units)
    : box_(box), time_(time), positionLabels_(positionLabels), units_(units) {}

void StrengthPlot::ClearPlotArea() {
    box_.Clear();
}

void StrengthPlot::ShowPositionAxis(std::int32_t minimum, std::int32_t maximum) {
    WriteTexts(positionLabels_, PositionAxisTexts(minimum, maximum, units_));
}

// The maximum comes before the minimum here, the reverse of DrawStrengthDot; both are plain
// integers, so a swap would still compile.
std::int32_t StrengthPlot::PlotStrengthPoint(std::int32_t position, std::int32_t xAD,
                                             std::int32_t yAD, float elapsed, std::int32_t maximum,
                                             std::int32_t minimum) {
    std::int32_t height = 0;
    {
        GraphBox::Canvas canvas(box_);
        // The height is scaled to the canvas as it is now, and a redraw uses stored heights
        // without rescaling them.
        height = StrengthHeight(xAD, yAD, canvas.Height());
        time_.ShowElapsedTime(elapsed);
        DrawStrengthDot(canvas, position, height, minimum, maximum);
    }
    return height;
}

void StrengthPlot::RedrawStrengthSweep(std::span<const std::int32_t> positions,
                                       std::span<const std::int32_t> heights, std::int32_t maximum,
                                       std::int32_t minimum, std::int32_t count) {
    // Entries 1 .. count, never past the arrays.
    const std::size_t available = std::min(positions.size(), heights.size());
    // A count of 10 with arrays of 8 gives 7. A count of zero or less, or an empty array, gives 0
    // and the loop does not run; without these tests the cast or the subtraction would wrap to a
    // huge index.
    const std::size_t last =
        count > 0 && available > 0 ? std::min(static_cast<std::size_t>(count), available - 1) : 0;
    GraphBox::Canvas canvas(box_);
    for (std::size_t entry = 1; entry <= last; ++entry) {
        DrawStrengthDot(canvas, positions[entry], heights[entry], minimum, maximum);
    }
}

}  // namespace korvalin
