#pragma once
// The part of a line segment inside a rectangle. The plots hand the painter only coordinates
// near their box: a segment to a point far outside (a position far beyond a narrow manual range)
// is cut at a margin around the box, where it still leaves the box along the same line.

#include <optional>
#include <utility>

namespace korvalin {

struct PlotPoint {
    double x = 0.0;
    double y = 0.0;

    bool operator==(const PlotPoint&) const = default;
};

struct ClipRect {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
};

// The segment from `from` to `to` cut to `rect` (edges included); nothing when it misses it.
std::optional<std::pair<PlotPoint, PlotPoint>> ClipSegment(PlotPoint from, PlotPoint to,
                                                           const ClipRect& rect);

}  // namespace korvalin
