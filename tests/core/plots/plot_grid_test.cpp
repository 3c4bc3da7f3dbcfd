#include "core/plots/plot_grid.h"

#include <gtest/gtest.h>

namespace korvalin {
namespace {

using Lines = std::array<std::int32_t, kGridLines>;

struct GridCase {
    std::int32_t width;
    std::int32_t height;
    Lines vertical;
    Lines horizontal;
};

// The six box sizes of the three layout classes, each with its own lines.
TEST(PlotGridTest, EachDesignedBoxSizeHasItsOwnLines) {
    const Lines k320{40, 80, 120, 160, 200, 240, 280};
    const Lines k400{50, 100, 150, 200, 250, 300, 350};
    const GridCase cases[] = {
        {320, 320, k320, k320},
        {400, 400, k400, k400},
        {500, 500, {62, 125, 187, 250, 313, 375, 438}, {62, 125, 187, 250, 313, 375, 438}},
        {400, 320, k400, k320},
        {500, 400, {63, 125, 188, 250, 313, 375, 438}, k400},
        {640, 500, {80, 160, 240, 320, 400, 480, 560}, {63, 125, 187, 250, 313, 375, 438}},
    };
    for (const GridCase& c : cases) {
        const PlotGrid grid = GridFor(c.width, c.height);
        EXPECT_EQ(grid.vertical, c.vertical) << c.width << " x " << c.height;
        EXPECT_EQ(grid.horizontal, c.horizontal) << c.width << " x " << c.height;
    }
}

// A size no layout uses still gets a grid of eighths, halves rounded up.
TEST(PlotGridTest, AnyOtherSizeGetsEighths) {
    const PlotGrid grid = GridFor(100, 36);
    EXPECT_EQ(grid.vertical, (Lines{13, 25, 38, 50, 63, 75, 88}));
    EXPECT_EQ(grid.horizontal, (Lines{5, 9, 14, 18, 23, 27, 32}));
}

}  // namespace
}  // namespace korvalin
