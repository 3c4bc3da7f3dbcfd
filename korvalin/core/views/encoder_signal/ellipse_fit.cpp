#include "core/views/encoder_signal/ellipse_fit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <utility>

namespace korvalin {
namespace {

// The unknowns c, b, d, e, f of the conic with a = 1 - c.
constexpr std::size_t kUnknowns = 5;
using Vector = std::array<double, kUnknowns>;
using Matrix = std::array<Vector, kUnknowns>;

constexpr std::size_t kMinimumPoints = 5;
// A pivot this small against the sums (which grow with the number of points) means the points
// do not determine the conic.
constexpr double kSingularPivot = 1e-9;
// Ellipses flatter than this, or conics barely closed, are lines in all but rounding.
constexpr double kLeastDeterminant = 1e-9;

struct Normalisation {
    double meanX = 0.0;
    double meanY = 0.0;
    double scale = 0.0;  // root mean square distance from the mean
};

Normalisation NormalisationOf(std::span<const FitPoint> points) {
    Normalisation n;
    for (const FitPoint& p : points) {
        n.meanX += p.x;
        n.meanY += p.y;
    }
    const auto count = static_cast<double>(points.size());
    n.meanX /= count;
    n.meanY /= count;
    double spread = 0.0;
    for (const FitPoint& p : points) {
        spread += (p.x - n.meanX) * (p.x - n.meanX) + (p.y - n.meanY) * (p.y - n.meanY);
    }
    n.scale = std::sqrt(spread / count);
    return n;
}

// Normal equations of u^2 + c (v^2 - u^2) + b uv + d u + e v + f = 0, least squares in c..f.
std::pair<Matrix, Vector> NormalEquations(std::span<const FitPoint> points,
                                          const Normalisation& n) {
    Matrix m{};
    Vector r{};
    for (const FitPoint& p : points) {
        const double u = (p.x - n.meanX) / n.scale;
        const double v = (p.y - n.meanY) / n.scale;
        const Vector row{v * v - u * u, u * v, u, v, 1.0};
        const double target = -u * u;
        for (std::size_t i = 0; i < kUnknowns; ++i) {
            for (std::size_t j = 0; j < kUnknowns; ++j) {
                m[i][j] += row[i] * row[j];
            }
            r[i] += row[i] * target;
        }
    }
    return {m, r};
}

// Gaussian elimination with partial pivoting; nothing when the system is singular.
std::optional<Vector> Solve(Matrix m, Vector r, double pivotFloor) {
    for (std::size_t col = 0; col < kUnknowns; ++col) {
        std::size_t best = col;
        for (std::size_t row = col + 1; row < kUnknowns; ++row) {
            if (std::fabs(m[row][col]) > std::fabs(m[best][col])) {
                best = row;
            }
        }
        if (!(std::fabs(m[best][col]) > pivotFloor)) {
            return std::nullopt;
        }
        std::swap(m[col], m[best]);
        std::swap(r[col], r[best]);
        for (std::size_t row = col + 1; row < kUnknowns; ++row) {
            const double factor = m[row][col] / m[col][col];
            for (std::size_t k = col; k < kUnknowns; ++k) {
                m[row][k] -= factor * m[col][k];
            }
            r[row] -= factor * r[col];
        }
    }
    Vector x{};
    for (std::size_t i = kUnknowns; i-- > 0;) {
        double sum = r[i];
        for (std::size_t k = i + 1; k < kUnknowns; ++k) {
            sum -= m[i][k] * x[k];
        }
        x[i] = sum / m[i][i];
    }
    return x;
}

// Each point's distance from the centre over the ellipse's in its direction is sqrt(Q(p) / k),
// with Q the quadratic part of the conic around its centre.
double DepartureOf(std::span<const FitPoint> points, const Normalisation& n, const Vector& conic,
                   double uc, double vc, double k) {
    const auto [c, b, d, e, f] = conic;
    const double a = 1.0 - c;
    double sum = 0.0;
    for (const FitPoint& p : points) {
        const double u = (p.x - n.meanX) / n.scale - uc;
        const double v = (p.y - n.meanY) / n.scale - vc;
        const double q = std::max(0.0, a * u * u + b * u * v + c * v * v);
        const double off = std::sqrt(q / k) - 1.0;
        sum += off * off;
    }
    return std::sqrt(sum / static_cast<double>(points.size()));
}

}  // namespace

std::optional<EllipseFit> FitEllipse(std::span<const FitPoint> points) {
    if (points.size() < kMinimumPoints) {
        return std::nullopt;
    }
    const Normalisation n = NormalisationOf(points);
    if (!(n.scale > 0.0) || !std::isfinite(n.scale)) {
        return std::nullopt;
    }
    const auto [m, r] = NormalEquations(points, n);
    const auto solved = Solve(m, r, kSingularPivot * static_cast<double>(points.size()));
    if (!solved) {
        return std::nullopt;
    }
    const auto [c, b, d, e, f] = *solved;
    const double a = 1.0 - c;
    // Closed curve: 4ac - b^2 > 0 (then a and c share the sign of their sum, 1).
    const double determinant = 4.0 * a * c - b * b;
    if (!(determinant > kLeastDeterminant)) {
        return std::nullopt;
    }
    // The centre, where the conic's gradient vanishes.
    const double uc = (b * e - 2.0 * c * d) / determinant;
    const double vc = (b * d - 2.0 * a * e) / determinant;
    // Around its centre the conic reads a u^2 + b uv + c v^2 = k; a real ellipse has k > 0.
    const double k = -(a * uc * uc + b * uc * vc + c * vc * vc + d * uc + e * vc + f);
    if (!(k > 0.0)) {
        return std::nullopt;
    }
    // With u = A cos t and v = B sin(t + phase): a : b : c = 1/A^2 : -2 sin(phase)/(AB) : 1/B^2.
    EllipseFit fit;
    fit.centreX = n.meanX + n.scale * uc;
    fit.centreY = n.meanY + n.scale * vc;
    fit.amplitudeRatio = std::sqrt(a / c);
    fit.phaseErrorDegrees = std::asin(-b / (2.0 * std::sqrt(a * c))) * 180.0 / std::numbers::pi;
    fit.departure = DepartureOf(points, n, *solved, uc, vc, k);
    return fit;
}

}  // namespace korvalin
