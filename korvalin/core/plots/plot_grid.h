#pragma once
// The grid of the plot boxes: seven vertical and seven horizontal olive lines that divide a box
// into 8 x 8 cells. Where the lines lie is design data for each box size of the three layout
// classes, not one formula: a 500-pixel width puts lines at 62, 187, 438 in the square box and
// at 63, 188, 438 in the rectangle.

#include <array>
#include <cstdint>

namespace korvalin {

inline constexpr int kGridLines = 7;

struct PlotGrid {
    std::array<std::int32_t, kGridLines> vertical;    // x of each vertical line
    std::array<std::int32_t, kGridLines> horizontal;  // y of each horizontal line
};

// The grid of a width x height box. The six designed sizes (320 x 320, 400 x 400, 500 x 500,
// 400 x 320, 500 x 400, 640 x 500) have their own lines; any other size gets eighths rounded to
// the nearest pixel, halves upward.
PlotGrid GridFor(std::int32_t width, std::int32_t height);

}  // namespace korvalin
