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
};

// Nothing for fewer than 5 points, for points that pin down no conic (all equal, on one line)
// and for a best conic that is no real ellipse.
std::optional<EllipseFit> FitEllipse(std::span<const FitPoint> points);

}  // namespace korvalin
