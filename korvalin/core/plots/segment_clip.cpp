#include "core/plots/segment_clip.h"

namespace korvalin {

// Liang-Barsky: the segment is from + t (to - from) for t in [0, 1]; each edge narrows the
// range of t that lies on its inner side.
std::optional<std::pair<PlotPoint, PlotPoint>> ClipSegment(PlotPoint from, PlotPoint to,
                                                           const ClipRect& rect) {
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    double enter = 0.0;
    double leave = 1.0;
    // For each edge: p t <= q keeps the point inside.
    const std::pair<double, double> edges[] = {
        {-dx, from.x - rect.left},
        {dx, rect.right - from.x},
        {-dy, from.y - rect.top},
        {dy, rect.bottom - from.y},
    };
    for (const auto& [p, q] : edges) {
        if (p == 0.0) {
            if (q < 0.0) {
                return std::nullopt;  // parallel to this edge and outside it
            }
            continue;
        }
        const double t = q / p;
        if (p < 0.0) {
            if (t > leave) {
                return std::nullopt;
            }
            if (t > enter) {
                enter = t;
            }
        } else {
            if (t < enter) {
                return std::nullopt;
            }
            if (t < leave) {
                leave = t;
            }
        }
    }
    return std::pair{PlotPoint{from.x + enter * dx, from.y + enter * dy},
                     PlotPoint{from.x + leave * dx, from.y + leave * dy}};
}

}  // namespace korvalin
