/*
 * Looks a box size up in a table of fixed grids and computes rounded eighths only when width and
 * height do not both match an entry.
 */
#include "core/plots/plot_grid.h"

namespace korvalin {
namespace {

using Lines = std::array<std::int32_t, kGridLines>;

struct DesignedGrid {
    std::int32_t width;
    std::int32_t height;
    PlotGrid grid;
};

constexpr Lines k320{40, 80, 120, 160, 200, 240, 280};
constexpr Lines k400{50, 100, 150, 200, 250, 300, 350};
// The three 500-pixel sets differ only in how 62.5 and 187.5 round, so they are not
// interchangeable; this one mirrors around 250.
constexpr Lines k500Square{62, 125, 187, 250, 313, 375, 438};
constexpr Lines k500Wide{63, 125, 188, 250, 313, 375, 438};
constexpr Lines k500High{63, 125, 187, 250, 313, 375, 438};
constexpr Lines k640{80, 160, 240, 320, 400, 480, 560};

// The encoder signal's square boxes, then the rectangles of the strength and position plots,
// small, medium and large layout.
constexpr DesignedGrid kDesignedGrids[] = {
    {320, 320, {k320, k320}}, {400, 400, {k400, k400}},     {500, 500, {k500Square, k500Square}},
    {400, 320, {k400, k320}}, {500, 400, {k500Wide, k400}}, {640, 500, {k640, k500High}},
};

Lines Eighths(std::int32_t length) {
    Lines lines{};
    for (int i = 0; i < kGridLines; ++i) {
        // Adding 8 before dividing by 16 rounds to nearest: length 300 gives 608 / 16 = 38 for the
        // first line. The 64-bit product cannot overflow for any int32 length.
        const std::int64_t twice = 2 * static_cast<std::int64_t>(length) * (i + 1);
        lines[static_cast<std::size_t>(i)] = static_cast<std::int32_t>((twice + 8) / 16);
    }
    return lines;
}

}  // namespace

PlotGrid GridFor(std::int32_t width, std::int32_t height) {
    for (const DesignedGrid& designed : kDesignedGrids) {
        if (designed.width == width && designed.height == height) {
            return designed.grid;
        }
    }
    return {Eighths(width), Eighths(height)};
}

}  // namespace korvalin
