#include "korvalin_sim/physical_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "position_counter.h"

namespace korvalin::sim {
namespace {

// The host's reading of an A/D word: flip bit 9, subtract 512.
int hostReading(std::uint16_t word) {
    // This reads the word as ten-bit two's complement: 0x000 gives 0, 0x1FF gives 511, 0x200 gives
    // -512 and 0x3FF gives -1.
    return (word ^ 0x200) - 512;
}

// A scale without ripple or stretches, so the radius is the amplitude everywhere.
ModelConfig flatScale() {
    ModelConfig c;
    c.strength.rippleDepth = 0.0;
    c.strength.weak.factor = 1.0;
    c.strength.overdrive.factor = 1.0;
    return c;
}

struct MotionCase {
    const char* what;
    Motion motion;
    double seconds;
    double expected;
};

class HeadMotion : public testing::TestWithParam<MotionCase> {};

TEST_P(HeadMotion, PositionFollowsTheMotion) {
    EXPECT_DOUBLE_EQ(PhysicalModel::headPosition(GetParam().motion, GetParam().seconds),
                     GetParam().expected);
}

// The sweep covers 100 periods out and back in 8 s, so 25 a second. At 4 s it turns at 110, at 7 s
// it has come back 75 to 35, and at 9 s it is one second into the next sweep, at 35 again.
INSTANTIATE_TEST_SUITE_P(
    Model, HeadMotion,
    testing::Values(MotionCase{"Still", {MotionKind::Still, 7.5}, 123.0, 7.5},
                    MotionCase{"Constant", {MotionKind::Constant, 1.0, -4.0}, 2.5, -9.0},
                    MotionCase{"SweepOut", {MotionKind::Sweep, 10.0, 0, 100.0, 8.0}, 2.0, 60.0},
                    MotionCase{"SweepTurn", {MotionKind::Sweep, 10.0, 0, 100.0, 8.0}, 4.0, 110.0},
                    MotionCase{"SweepBack", {MotionKind::Sweep, 10.0, 0, 100.0, 8.0}, 7.0, 35.0},
                    MotionCase{"SweepAgain", {MotionKind::Sweep, 10.0, 0, 100.0, 8.0}, 9.0, 35.0}),
    [](const auto& p) { return std::string(p.param.what); });

struct PhaseCase {
    double periods;
    int x;
    int y;
    std::uint16_t angle;
};

class SignalPhase : public testing::TestWithParam<PhaseCase> {};

TEST_P(SignalPhase, ConvertersAndVectorAgree) {
    const PhysicalModel model(flatScale());
    const auto s = model.signalsAt(GetParam().periods, false);
    EXPECT_EQ(s.x, GetParam().x);
    EXPECT_EQ(s.y, GetParam().y);
    EXPECT_EQ(hostReading(adWord(s.x)), s.x);
    EXPECT_EQ(hostReading(adWord(s.y)), s.y);
    EXPECT_EQ(s.magnitude, 300);
    EXPECT_EQ(s.angle, GetParam().angle);
}

// X follows the cosine and Y the sine of the position within its period. Whole periods drop out of
// the angle, and a negative position wraps upwards: -0.25 is three quarters of a turn, 3072.
INSTANTIATE_TEST_SUITE_P(Model, SignalPhase,
                         testing::Values(PhaseCase{5.0, 300, 0, 0}, PhaseCase{5.25, 0, 300, 1024},
                                         PhaseCase{5.5, -300, 0, 2048},
                                         PhaseCase{-0.25, 0, -300, 3072}));

TEST(Model, AlarmBitsFollowTheSignalAlongTheScale) {
    const ModelConfig c;  // weak stretch 40..52 at 0.33 with 2-period edges
    const PhysicalModel model(c);
    EXPECT_EQ(model.alarmBits(30.0), 0x000C);
    EXPECT_EQ(model.alarmBits(46.0), 0x0000);  // ~100 counts: red
    // On the way into the weak stretch the radius passes the yellow band.
    bool sawYellow = false;
    // The radius falls gradually at the edge of the stretch, so small steps are sure to meet the
    // band above 123 and up to 154, where just bit 2 is left. The flag keeps the test from passing
    // if the band is never met.
    for (double x = 37.0; x < 40.0; x += 0.01) {
        const double r = model.signalRadius(x);
        if (r > 123.0 && r <= 154.0) {
            EXPECT_EQ(model.alarmBits(x), 0x0004) << x;
            sawYellow = true;
        }
    }
    EXPECT_TRUE(sawYellow);
}

TEST(Model, OverdrivenStretchClipsAtFullScale) {
    const PhysicalModel model{ModelConfig{}};
    double sum = 0.0;
    int clipped = 0;
    constexpr int kSteps = 400;
    // The steps spread over exactly one period. Each converter stops at 511 or -512, but the
    // magnitude combines both and can reach about 723 when both clip, so its mean may still exceed
    // 512.
    for (int i = 0; i < kSteps; ++i) {
        const auto s = model.signalsAt(73.0 + i / double(kSteps), false);
        clipped += (s.x == 511 || s.x == -512) ? 1 : 0;
        sum += s.magnitude;
    }
    EXPECT_GT(clipped, 0);
    EXPECT_GT(sum / kSteps, 512.0);  // the host's over-signal level
}

// The errors one period of readings shows: each channel's half-width over the amplitude and
// its centre, and the sine channel's phase where the cosine channel peaks.
struct FigureErrors {
    double gainX = 1.0;
    double gainY = 1.0;
    double offsetX = 0.0;
    double offsetY = 0.0;
    double phaseDegrees = 0.0;
};

FigureErrors figureOf(const PhysicalModel& model, bool adaptive) {
    constexpr int kSteps = 720;
    int minX = 512, maxX = -513, minY = 512, maxY = -513;
    for (int i = 0; i < kSteps; ++i) {
        const auto s = model.signalsAt(3.0 + i / double(kSteps), adaptive);
        minX = std::min(minX, s.x);
        maxX = std::max(maxX, s.x);
        minY = std::min(minY, s.y);
        maxY = std::max(maxY, s.y);
        // The vector is measured from the readings the host also gets.
        EXPECT_EQ(s.magnitude, std::lround(std::hypot(s.x, s.y))) << i;
    }
    const double amplitude = model.config().signal.amplitude;
    FigureErrors f;
    f.gainX = (maxX - minX) / 2.0 / amplitude;
    f.gainY = (maxY - minY) / 2.0 / amplitude;
    f.offsetX = (maxX + minX) / 2.0;
    f.offsetY = (maxY + minY) / 2.0;
    const double sineAtCosinePeak = model.signalsAt(3.0, adaptive).y - f.offsetY;
    f.phaseDegrees = std::asin(sineAtCosinePeak / (f.gainY * amplitude)) * 180.0 / std::numbers::pi;
    return f;
}

struct CorrectionCase {
    const char* what;
    SignalShape errors;  // amplitude 300
};

class AdaptiveCorrection : public testing::TestWithParam<CorrectionCase> {};

// Without the correction the readings carry each error in full; with it, a residual share of
// it, on the readings as on the vector measured from them.
TEST_P(AdaptiveCorrection, LeavesAResidualOfEachError) {
    ModelConfig c = flatScale();
    c.signal = GetParam().errors;
    const PhysicalModel model(c);
    const FigureErrors raw = figureOf(model, false);
    const FigureErrors corrected = figureOf(model, true);
    const SignalShape& e = GetParam().errors;
    constexpr double kGainTolerance = 0.005;  // a count of the 300-count amplitude, and rounding
    constexpr double kCountTolerance = 1.0;
    constexpr double kDegreeTolerance = 0.3;
    EXPECT_NEAR(raw.gainX, e.gainX, kGainTolerance);
    EXPECT_NEAR(raw.gainY, e.gainY, kGainTolerance);
    EXPECT_NEAR(raw.offsetX, e.offsetX, kCountTolerance);
    EXPECT_NEAR(raw.offsetY, e.offsetY, kCountTolerance);
    EXPECT_NEAR(raw.phaseDegrees, e.phaseErrorDegrees, kDegreeTolerance);
    EXPECT_NEAR(corrected.gainX - 1.0, kAdaptiveResidual * (e.gainX - 1.0), kGainTolerance);
    EXPECT_NEAR(corrected.gainY - 1.0, kAdaptiveResidual * (e.gainY - 1.0), kGainTolerance);
    EXPECT_NEAR(corrected.offsetX, kAdaptiveResidual * e.offsetX, kCountTolerance);
    EXPECT_NEAR(corrected.offsetY, kAdaptiveResidual * e.offsetY, kCountTolerance);
    EXPECT_NEAR(corrected.phaseDegrees, kAdaptiveResidual * e.phaseErrorDegrees, kDegreeTolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Model, AdaptiveCorrection,
    testing::Values(CorrectionCase{"None", {}}, CorrectionCase{"GainX", {.gainX = 1.2}},
                    CorrectionCase{"GainY", {.gainY = 0.8}},
                    CorrectionCase{"OffsetX", {.offsetX = 40.0}},
                    CorrectionCase{"OffsetY", {.offsetY = -30.0}},
                    CorrectionCase{"PhaseError", {.phaseErrorDegrees = 10.0}},
                    CorrectionCase{"NegativePhaseError", {.phaseErrorDegrees = -15.0}},
                    CorrectionCase{"All",
                                   {.gainX = 0.9,
                                    .gainY = 1.15,
                                    .offsetX = -25.0,
                                    .offsetY = 20.0,
                                    .phaseErrorDegrees = 6.0}}),
    [](const auto& p) { return std::string(p.param.what); });

TEST(Model, AdaptiveCorrectionLeavesADeadChannelDead) {
    ModelConfig c = flatScale();
    c.signal.gainY = 0.0;
    const PhysicalModel model(c);
    EXPECT_EQ(model.shapeSeen(true).gainY, 0.0);
    EXPECT_EQ(model.signalsAt(3.25, true).y, 0);
    EXPECT_EQ(model.signalsAt(3.25, true).x, 0);
}

TEST(Model, RotaryGratingRepeatsEveryRevolution) {
    ModelConfig c;
    // The index mark is at 20 and a revolution has 1000 periods, so 3020.2 is three turns after
    // 20.2 and -979.8 one turn before it.
    c.scale = {ScaleKind::Rotary, 20.0, 1000};
    const PhysicalModel model(c);
    EXPECT_TRUE(model.atIndex(20.2));
    EXPECT_TRUE(model.atIndex(3020.2));
    EXPECT_TRUE(model.atIndex(-979.8));
    EXPECT_FALSE(model.atIndex(20.6));
    EXPECT_DOUBLE_EQ(model.strengthFactor(46.0), model.strengthFactor(2046.0));
}

struct CountCase {
    double periods;
    int countsPerPeriod;
    int depth;
    std::int64_t expected;
};

class Counter : public testing::TestWithParam<CountCase> {};

TEST_P(Counter, MovesInInterpolationSteps) {
    const auto& c = GetParam();
    EXPECT_EQ(interpolatedCount(c.periods, c.countsPerPeriod, c.depth), c.expected);
}

// A depth d splits the period into d + 1 steps, and the count is the start of the current step,
// rounded towards minus infinity. With depth 3, 10.3 periods are 41 whole steps of 256, or 10496,
// and -0.1 falls into step -1, or -256.
INSTANTIATE_TEST_SUITE_P(Model, Counter,
                         testing::Values(CountCase{10.25, 1024, 1023, 10496},
                                         CountCase{10.3, 1024, 3, 10496},  // x4: 256 a step
                                         CountCase{10.3, 256, 255, 2636},
                                         CountCase{-0.1, 1024, 1023, -103},
                                         CountCase{-0.1, 1024, 3, -256},
                                         CountCase{1.0, 1024, 4095, 1024}));  // clamped

TEST(Model, HostGetsTheStepBackForEveryInterpolation) {
    // The host shows floor(count * N / countsPerPeriod) steps; it must equal floor(x * N).
    for (int countsPerPeriod : {256, 1024}) {
        for (int n = 1; n <= countsPerPeriod; n += 7) {
            for (double x : {0.37, 12.901, -3.3, 1234.5678}) {
                // When n does not divide the counts of a period, the count must not be rounded
                // down. For x = 0.37, n = 15 and 256 counts, the step is 5 and starts at 85.3: a
                // count of 85 would be shown as step 4, while 86 is shown as 5.
                const auto count = interpolatedCount(x, countsPerPeriod, n - 1);
                EXPECT_EQ(static_cast<std::int64_t>(
                              std::floor(static_cast<double>(count) * n / countsPerPeriod)),
                          static_cast<std::int64_t>(std::floor(x * n)))
                    << countsPerPeriod << " " << n << " " << x;
            }
        }
    }
}

TEST(Model, CountWrapsToTheCounterWidth) {
    EXPECT_EQ(wrapCount(-1, 28), 0x0FFFFFFFu);
    EXPECT_EQ(wrapCount(-1, 27), 0x07FFFFFFu);
    // Bit 27 is the top bit of a 28-bit counter but lies outside a 27-bit one, so the same count
    // wraps to 0 there.
    EXPECT_EQ(wrapCount(0x08000000, 28), 0x08000000u);
    EXPECT_EQ(wrapCount(0x08000000, 27), 0u);
}

}  // namespace
}  // namespace korvalin::sim
