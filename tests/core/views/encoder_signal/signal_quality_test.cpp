// The signal quality figures against the simulated electronics' signal errors: the simulator's
// gain-y, offset-x, offset-y and phase-error settings shape the points, the fit reads them back.

#include "core/views/encoder_signal/signal_quality.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "korvalin_sim/physical_model.h"

namespace korvalin {
namespace {

// Half the span of a 10-bit signal word, so an offset of 20 counts is 20 / 512 * 100 = 3.9 %.
constexpr double kFullScale = 512.0;
// Equals 2.56 counts, which leaves room for the rounding to whole words and for the noisy case.
constexpr double kPercentTolerance = 0.5;  // of full scale
constexpr double kRatioTolerance = 0.005;  // relative
constexpr double kDegreeTolerance = 0.5;

// One set of simulator settings; the gain, offsets and phase error are also the figures expected
// back from the fit.
struct SignalErrors {
    const char* what;
    double gainY;
    double offsetX;
    double offsetY;
    double phaseErrorDegrees;
    double noise;    // standard deviation, counts
    double periods;  // how much of the figure the points cover
};

// The pre-processed stream points the simulator sends over `periods` signal periods, in the
// words of the stream, with or without the electronics' adaptive correction.
std::vector<SignalPoint> StreamPoints(const SignalErrors& errors, int count,
                                      bool adaptive = false) {
    sim::ModelConfig config;
    config.strength.rippleDepth = 0.0;  // a clean stretch of scale: one radius all along
    config.signal.gainY = errors.gainY;
    config.signal.offsetX = errors.offsetX;
    config.signal.offsetY = errors.offsetY;
    config.signal.phaseErrorDegrees = errors.phaseErrorDegrees;
    const sim::PhysicalModel model(config);
    std::mt19937 random(7);
    std::normal_distribution<double> noise(0.0, errors.noise > 0.0 ? errors.noise : 1.0);
    std::vector<SignalPoint> points;
    for (int i = 0; i < count; ++i) {
        const double at = 10.0 + errors.periods * i / count;
        const double nx = errors.noise > 0.0 ? noise(random) : 0.0;
        const double ny = errors.noise > 0.0 ? noise(random) : 0.0;
        const sim::SignalSample sample = model.signalsAt(at, adaptive, nx, ny);
        points.push_back({static_cast<std::int16_t>(sim::adWord(sample.x)),
                          static_cast<std::int16_t>(sim::adWord(sample.y)), 0, 0});
    }
    return points;
}

TEST(SignalQualityTest, FiguresMatchTheSimulatedSignalErrors) {
    const SignalErrors cases[] = {
        {"a perfect encoder", 1.0, 0.0, 0.0, 0.0, 0.0, 1.0},
        {"sine gain 10 % high", 1.1, 0.0, 0.0, 0.0, 0.0, 1.0},
        {"sine gain low and both offsets", 0.85, 20.0, -15.0, 0.0, 0.0, 1.0},
        {"phase error", 1.0, 0.0, 0.0, 5.0, 0.0, 1.0},
        {"negative phase error with every other error", 1.05, -30.0, 25.0, -8.0, 0.0, 1.0},
        {"a large phase error", 1.0, 10.0, 0.0, 30.0, 0.0, 1.0},
        {"noise of 3 counts", 0.95, 12.0, -7.0, 3.0, 3.0, 1.0},
        {"half of the figure on screen", 1.1, 15.0, 10.0, 4.0, 0.0, 0.5},
    };
    for (const SignalErrors& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<SignalPoint> points = StreamPoints(c, 1000);
        const std::optional<SignalQuality> quality = SignalQualityOf(points);
        ASSERT_TRUE(quality);
        EXPECT_NEAR(quality->offsetXPercent, c.offsetX / kFullScale * 100.0, kPercentTolerance);
        EXPECT_NEAR(quality->offsetYPercent, c.offsetY / kFullScale * 100.0, kPercentTolerance);
        EXPECT_NEAR(quality->amplitudeRatio / c.gainY, 1.0, kRatioTolerance);
        EXPECT_NEAR(quality->phaseErrorDegrees, c.phaseErrorDegrees, kDegreeTolerance);
        // Every case draws one ellipse: the points lie on it but for the noise (3 counts of a
        // radius of about 300).
        EXPECT_LT(quality->departure, 0.02);
    }
}

// Points taken while the strength changed lie off any one ellipse, and the fit says so.
TEST(SignalQualityTest, PointsOfTwoStrengthsDepartFromTheirEllipse) {
    const SignalErrors clean{"clean", 1.0, 0.0, 0.0, 0.0, 0.0, 1.0};
    std::vector<SignalPoint> points = StreamPoints(clean, 200);
    for (std::size_t i = 100; i < points.size(); ++i) {
        // A weak stretch: the second half of the points at 40 % of the strength.
        const double x = static_cast<double>((points[i].preX ^ 0x200) - 512) * 0.4;
        const double y = static_cast<double>((points[i].preY ^ 0x200) - 512) * 0.4;
        points[i].preX = static_cast<std::int16_t>(sim::adWord(static_cast<int>(std::lround(x))));
        points[i].preY = static_cast<std::int16_t>(sim::adWord(static_cast<int>(std::lround(y))));
    }
    const std::optional<SignalQuality> quality = SignalQualityOf(points);
    ASSERT_TRUE(quality);
    EXPECT_GT(quality->departure, 0.08);
}

// The correction makes the figure round and centred, but for the residual it leaves.
TEST(SignalQualityTest, FiguresShowTheResidualOfTheAdaptiveCorrection) {
    const SignalErrors c{"every error", 1.15, 60.0, -45.0, 10.0, 0.0, 1.0};
    const std::optional<SignalQuality> quality = SignalQualityOf(StreamPoints(c, 1000, true));
    ASSERT_TRUE(quality);
    const double residual = sim::kAdaptiveResidual;
    EXPECT_NEAR(quality->offsetXPercent, residual * c.offsetX / kFullScale * 100.0,
                kPercentTolerance);
    EXPECT_NEAR(quality->offsetYPercent, residual * c.offsetY / kFullScale * 100.0,
                kPercentTolerance);
    EXPECT_NEAR(quality->amplitudeRatio, 1.0 + residual * (c.gainY - 1.0), kRatioTolerance);
    EXPECT_NEAR(quality->phaseErrorDegrees, residual * c.phaseErrorDegrees, kDegreeTolerance);
}

// Words of the signed value: -512 .. 511 in 10-bit two's complement.
SignalPoint At(int x, int y) {
    // The mask keeps the low ten bits, so -100 becomes 924 and -12 becomes 1012. Inputs outside
    // -512 .. 511 would wrap to another value.
    return {static_cast<std::int16_t>(x & 0x3FF), static_cast<std::int16_t>(y & 0x3FF), 0, 0};
}

TEST(SignalQualityTest, PointsThatFitNoEllipseGiveNoFigures) {
    const std::vector<SignalPoint> none;
    // A general conic has five free coefficients, so four points cannot settle one even though
    // these lie evenly on a circle.
    const std::vector<SignalPoint> four{At(100, 0), At(0, 100), At(-100, 0), At(0, -100)};
    const std::vector<SignalPoint> equal(200, At(37, -12));
    std::vector<SignalPoint> diagonal;
    std::vector<SignalPoint> upright;
    std::vector<SignalPoint> twoPlaces;
    // These sets have 201 points each, so it is their shape that must be refused and not their
    // number: two straight lines and two single places. The factors keep the values between -400
    // and 400, inside the range At can encode without wrapping.
    for (int i = -100; i <= 100; ++i) {
        diagonal.push_back(At(i * 3, i * 3 + 5));
        upright.push_back(At(40, i * 4));
        twoPlaces.push_back(i % 2 == 0 ? At(100, 100) : At(-50, 20));
    }
    // Pointers let vectors of different lengths share one table without copies; the vectors
    // outlive it.
    const std::vector<SignalPoint>* const cases[] = {&none,     &four,    &equal,
                                                     &diagonal, &upright, &twoPlaces};
    for (const std::vector<SignalPoint>* points : cases) {
        EXPECT_EQ(SignalQualityOf(*points), std::nullopt) << points->size() << " points";
    }
    EXPECT_EQ(SignalQualityText(std::nullopt), "");
}

TEST(SignalQualityTest, TheLineShowsTheFourFigures) {
    // Offsets and phase are rounded to one decimal and the ratio to three: -0.75 shows as -0.8 and
    // 1.0126 as 1.013.
    EXPECT_EQ(SignalQualityText(SignalQuality{1.234, -0.75, 1.0126, -0.44}),
              "X offset 1.2 %   Y offset -0.8 %   Y/X amplitude 1.013   Phase error -0.4\u00B0");
}

}  // namespace
}  // namespace korvalin
