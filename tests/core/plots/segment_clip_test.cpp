/*
 * Runs a table of line segments through ClipSegment against one rectangle and compares the part
 * that remains. A segment with no part inside gives an empty optional; otherwise the two ends come
 * back in the order they went in. Points on an edge count as inside.
 */
#include "core/plots/segment_clip.h"

#include <gtest/gtest.h>

#include <cmath>

namespace korvalin {
namespace {

using Segment = std::pair<PlotPoint, PlotPoint>;

struct ClipCase {
    const char* what;
    PlotPoint from;
    PlotPoint to;
    std::optional<Segment> clipped;
};

TEST(SegmentClipTest, KeepsThePartInsideTheRectangle) {
    // The order is left, top, right, bottom, with y growing downwards. From {0, 0} to {200, 400}
    // the bottom edge y = 90 is met at 0.225 of the way, before the right edge at 0.55, so x ends
    // at 200 * 0.225 = 45.
    const ClipRect rect{-10.0, -10.0, 110.0, 90.0};
    const ClipCase cases[] = {
        {"inside stays whole", {0, 0}, {100, 80}, Segment{{0, 0}, {100, 80}}},
        {"a point", {5, 5}, {5, 5}, Segment{{5, 5}, {5, 5}}},
        {"cut at the top", {50, 50}, {50, -2e9}, Segment{{50, 50}, {50, -10}}},
        {"cut at both sides", {-1e6, 40}, {1e6, 40}, Segment{{-10, 40}, {110, 40}}},
        {"cut along the same line", {0, 0}, {200, 400}, Segment{{0, 0}, {45, 90}}},
        {"on an edge", {-10, 0}, {-10, 50}, Segment{{-10, 0}, {-10, 50}}},
        {"outside and parallel", {-20, 0}, {-20, 50}, std::nullopt},
        {"outside past a corner", {100, 200}, {200, 100}, std::nullopt},
        {"wholly to the right", {120, 0}, {130, 10}, std::nullopt},
    };
    // Cut points are computed, so they agree to rounding.
    const auto near = [](PlotPoint a, PlotPoint b) {
        return std::abs(a.x - b.x) < 1e-9 && std::abs(a.y - b.y) < 1e-9;
    };
    for (const ClipCase& c : cases) {
        const auto clipped = ClipSegment(c.from, c.to, rect);
        // Has to be an ASSERT: once both sides agree on having a value, testing clipped alone is
        // enough to dereference both below.
        ASSERT_EQ(clipped.has_value(), c.clipped.has_value()) << c.what;
        if (clipped) {
            EXPECT_TRUE(near(clipped->first, c.clipped->first)) << c.what;
            EXPECT_TRUE(near(clipped->second, c.clipped->second)) << c.what;
        }
    }
}

}  // namespace
}  // namespace korvalin
