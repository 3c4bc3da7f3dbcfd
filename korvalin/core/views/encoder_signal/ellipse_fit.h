#pragma once
// A least-squares ellipse through a cloud of points, described the way an encoder's two signals
// draw it: x = cx + A cos t, y = cy + B sin(t + phase). The fit is algebraic: the conic
// a x^2 + b xy + c y^2 + d x + e y + f = 0 with a + c = 1 (a constraint that does not favour any
// direction) that makes the squared residuals smallest, on points moved to their mean and scaled
// to unit spread so that the sums stay well conditioned.

#include <optional>
#include <span>

namespace korvalin {

struct FitPoint {
    double x = 0.0;
    double y = 0.0;
};

struct EllipseFit {
    double centreX = 0.0;
    double centreY = 0.0;
    double amplitudeRatio = 0.0;     // B / A
    double phaseErrorDegrees = 0.0;  // departure of the two signals from a quarter turn
    // How far the points lie off the ellipse: the root mean square of each point's distance from
    // the centre against the ellipse's own in that direction, less one. 0 when every point lies
    // on it; noise of 1 % of the radius gives about 0.01, a signal that changed strength while
    // the points were taken gives much more.
    double departure = 0.0;
};

// Nothing for fewer than 5 points, for points that pin down no conic (all equal, on one line)
// and for a best conic that is no real ellipse.
std::optional<EllipseFit> FitEllipse(std::span<const FitPoint> points);

}  // namespace korvalin
