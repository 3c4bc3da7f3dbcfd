#include "korvalin_sim/physical_model.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace korvalin::sim {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr int kAdMin = -512;
constexpr int kAdMax = 511;
constexpr double kAngleSteps = 4096.0;
constexpr std::uint16_t kRedAndYellowClear = 0x0000;
constexpr std::uint16_t kYellowClear = 0x0004;
constexpr std::uint16_t kNoAlarm = 0x000C;

// Rounds before clamping, so 511.4 stays 511 and 600 is cut to 511, as a saturated converter would
// read.
int clipToConverter(double value) {
    return std::clamp(static_cast<int>(std::lround(value)), kAdMin, kAdMax);
}

}  // namespace

// Keeps the low ten bits of the two's complement value: -1 becomes 0x3FF and -512 becomes 0x200.
std::uint16_t adWord(int reading) {
    return static_cast<std::uint16_t>(reading & 0x3FF);
}

double PhysicalModel::headPosition(const Motion& motion, double secondsSinceAnchor) {
    switch (motion.kind) {
        case MotionKind::Still:
            return motion.start;
        case MotionKind::Constant:
            return motion.start + motion.speed * secondsSinceAnchor;
        case MotionKind::Sweep: {
            if (motion.periodSeconds <= 0.0) {
                return motion.start;
            }
            // A triangle wave: out during the first half of the period, back during the second.
            // With a period of 4 s and a span of 10, 3 s gives phase 0.75, there 0.5 and a
            // position of start + 5.
            const double phase = std::fmod(secondsSinceAnchor / motion.periodSeconds, 1.0);
            const double there = phase < 0.5 ? 2.0 * phase : 2.0 - 2.0 * phase;
            return motion.start + motion.span * there;
        }
    }
    return motion.start;
}

double PhysicalModel::onScale(double periods) const {
    if (config_.scale.kind == ScaleKind::Rotary && config_.scale.linesPerRevolution > 0) {
        const double revolution = config_.scale.linesPerRevolution;
        // fmod keeps the sign of its first argument, so a negative position needs one revolution
        // added: with 1024 lines, -1 becomes 1023.
        const double wrapped = std::fmod(periods, revolution);
        return wrapped < 0.0 ? wrapped + revolution : wrapped;
    }
    return periods;
}

double PhysicalModel::stretchFactor(const Stretch& stretch, double at) const {
    const double edge = config_.strength.edgePeriods;
    double weight = 0.0;
    if (at >= stretch.from && at <= stretch.to) {
        weight = 1.0;
    } else if (edge > 0.0) {
        const double outside = at < stretch.from ? stretch.from - at : at - stretch.to;
        if (outside < edge) {
            // A half cosine leads from full weight at the stretch to none at the edge's end,
            // without a step. Halfway out the weight is 0.5, so a factor of 0.4 acts as 0.7.
            weight = 0.5 * (1.0 + std::cos(std::numbers::pi * outside / edge));
        }
    }
    return 1.0 + (stretch.factor - 1.0) * weight;
}

double PhysicalModel::strengthFactor(double periods) const {
    const auto& profile = config_.strength;
    const double at = onScale(periods);
    double ripple = 1.0;
    if (profile.ripplePeriods > 0.0) {
        ripple += profile.rippleDepth * std::sin(kTwoPi * at / profile.ripplePeriods);
    }
    return ripple * stretchFactor(profile.weak, at) * stretchFactor(profile.overdrive, at);
}

double PhysicalModel::signalRadius(double periods) const {
    const auto& signal = config_.signal;
    // Takes the mean of both channel gains and leaves out noise, offsets and clipping, so alarms
    // do not flicker with the noise.
    return signal.amplitude * strengthFactor(periods) * 0.5 * (signal.gainX + signal.gainY);
}

bool PhysicalModel::atIndex(double periods) const {
    const double at = onScale(periods);
    const auto& mark = config_.index;
    return at >= mark.position && at < mark.position + mark.width;
}

std::uint16_t PhysicalModel::alarmBits(double periods) const {
    const double radius = signalRadius(periods);
    // An alarm shows as a cleared bit. Red is tested first because a radius low enough for both
    // has to clear both bits.
    if (radius <= config_.redAlarmAtOrBelow) {
        return kRedAndYellowClear;
    }
    if (radius <= config_.yellowAlarmAtOrBelow) {
        return kYellowClear;
    }
    return kNoAlarm;
}

SignalShape PhysicalModel::shapeSeen(bool adaptive) const {
    SignalShape seen = config_.signal;
    if (!adaptive) {
        return seen;
    }
    const auto leftOfGain = [](double gain) {
        return gain > 0.0 ? 1.0 + kAdaptiveResidual * (gain - 1.0) : gain;
    };
    seen.gainX = leftOfGain(seen.gainX);
    seen.gainY = leftOfGain(seen.gainY);
    seen.offsetX *= kAdaptiveResidual;
    seen.offsetY *= kAdaptiveResidual;
    seen.phaseErrorDegrees *= kAdaptiveResidual;
    return seen;
}

SignalSample PhysicalModel::signalsAt(double periods, bool adaptive, double noiseX,
                                      double noiseY) const {
    const SignalShape s = shapeSeen(adaptive);
    const double theta = kTwoPi * (periods - std::floor(periods));
    const double phaseError = s.phaseErrorDegrees * std::numbers::pi / 180.0;
    const double radius = s.amplitude * strengthFactor(periods);

    SignalSample sample;
    sample.x = clipToConverter(radius * s.gainX * std::cos(theta) + s.offsetX + noiseX);
    sample.y =
        clipToConverter(radius * s.gainY * std::sin(theta + phaseError) + s.offsetY + noiseY);
    const double x = sample.x;
    const double y = sample.y;
    sample.magnitude =
        static_cast<std::uint16_t>(std::clamp(std::lround(std::hypot(x, y)), 0L, 0x0FFFL));
    double angle = std::atan2(y, x);
    if (angle < 0.0) {
        angle += kTwoPi;
    }
    sample.angle = static_cast<std::uint16_t>(std::lround(angle / kTwoPi * kAngleSteps) & 0x0FFF);
    return sample;
}

}  // namespace korvalin::sim
