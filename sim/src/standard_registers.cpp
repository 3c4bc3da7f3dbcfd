#include "standard_registers.h"

#include <chrono>
#include <cmath>

#include "position_counter.h"

namespace korvalin::sim {

namespace {

constexpr std::uint16_t kWriteInterp = 0xF000;
constexpr std::uint16_t kWriteIndexAngle = 0xE000;
constexpr std::uint16_t kWriteGeneral = 0xC000;
constexpr std::uint16_t kWriteStateFreq = 0xC100;
constexpr std::uint16_t kIndexWindowHalf = 64;
constexpr double kUnitGain = 1024.0;
constexpr double kPhaseStepsPerTurn = 4096.0;
constexpr double kLatchLifetimeSeconds = 1.0;
constexpr int kTwelveBits = 0x0FFF;

// Rounds to the nearest integer and keeps the two's complement bits: -3.6 becomes -4, which is
// 0xFFFC.
std::uint16_t signedWord(double value) {
    return static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(value)));
}

// The factor that turns a channel's gain into the gain its signal is seen with.
double gainCorrection(double gain, double seenGain) {
    return gain != 0.0 ? seenGain / gain : 1.0;
}

}  // namespace

// format() reads env_, so env_ must stay declared before depth_ in the class.
StandardRegisters::StandardRegisters(Environment& environment)
    : env_(environment), depth_(format().defaultDepth) {}

CounterFormat StandardRegisters::format() const {
    return counterFormatOf(env_.config.identity.versionWord);
}

SignalSample StandardRegisters::sample(double t) {
    const double noiseX = env_.noiseSample();
    const double noiseY = env_.noiseSample();
    return PhysicalModel(env_.config.model).signalsAt(env_.headAt(t), adaptive(), noiseX, noiseY);
}

bool StandardRegisters::adaptive() const {
    return (stateFreq_ & kAdaptiveBit) != 0;
}

// Counts from the last zero position. The format is looked up on each call, so a changed version
// word takes effect at the next read.
std::uint32_t StandardRegisters::positionCount(double t) const {
    const CounterFormat f = format();
    return wrapCount(interpolatedCount(env_.headAt(t) - zeroAt_, f.countsPerPeriod, depth_),
                     f.bits);
}

// A latch one second old or more is ignored and the live count is used, so an abandoned position
// read cannot supply a stale value later.
std::uint32_t StandardRegisters::latchedCount(double t) const {
    if (latch_ && t - latchedAt_ < kLatchLifetimeSeconds) {
        return *latch_;
    }
    return positionCount(t);
}

std::uint16_t StandardRegisters::read(std::uint16_t address, double t) {
    switch (address) {
        case reg::kAdY:
        case reg::kAdYAlias:
            return adWord(sample(t).y);
        case reg::kAdX:
        case reg::kAdXAlias:
            return adWord(sample(t).x);
        case reg::kVectorMagnitude:
        case reg::kVectorMagnitudeAlias:
            return sample(t).magnitude;
        case reg::kVectorAngle:
        case reg::kVectorAngleAlias:
            return sample(t).angle;
        case reg::kPositionTop:
            // The three parts of the position are read one after the other; the top read
            // freezes the count so that the other two belong to the same moment.
            latch_ = positionCount(t);
            latchedAt_ = t;
            return static_cast<std::uint16_t>((*latch_ >> 24) & 0xFF);
        case reg::kPositionMiddle:
            return static_cast<std::uint16_t>((latchedCount(t) >> 12) & kTwelveBits);
        case reg::kPositionLow: {
            const std::uint32_t count = latchedCount(t);
            latch_.reset();
            return static_cast<std::uint16_t>(count & kTwelveBits);
        }
        case reg::kStatus:
            return status(t);
        case reg::kVersion:
            return env_.config.identity.versionWord;
        case reg::kPositiveIndexWindow:
            return static_cast<std::uint16_t>((indexAngle_ + kIndexWindowHalf) & kTwelveBits);
        case reg::kNegativeIndexWindow:
            return static_cast<std::uint16_t>((indexAngle_ - kIndexWindowHalf) & kTwelveBits);
        case reg::kStateFreq:
            return stateFreq_;
        case reg::kInterpDepth:
            return static_cast<std::uint16_t>(depth_);
        case reg::kIndexAngle:
            return indexAngle_;
        case reg::kGainX:
        case reg::kOffsetX:
        case reg::kGainY:
        case reg::kOffsetY:
        case reg::kPhase:
            return correction(address);
        default:
            return 0;
    }
}

std::uint16_t StandardRegisters::correction(std::uint16_t address) const {
    const auto& signal = env_.config.model.signal;
    const SignalShape seen = PhysicalModel(env_.config.model).shapeSeen(adaptive());
    switch (address) {
        case reg::kGainX:
            return signedWord(kUnitGain * gainCorrection(signal.gainX, seen.gainX));
        case reg::kOffsetX:
            return signedWord(seen.offsetX - signal.offsetX);
        case reg::kGainY:
            return signedWord(kUnitGain * gainCorrection(signal.gainY, seen.gainY));
        case reg::kOffsetY:
            return signedWord(seen.offsetY - signal.offsetY);
        case reg::kPhase:
            return signedWord((seen.phaseErrorDegrees - signal.phaseErrorDegrees) / 360.0 *
                              kPhaseStepsPerTurn);
        default:
            return 0;
    }
}

// The upper bits select the target: four bits leave a 12-bit value, eight bits leave an 8-bit one.
// 0xF00F sets the depth to 15.
void StandardRegisters::write(std::uint16_t word, double t) {
    if ((word & 0xF000) == kWriteInterp) {
        depth_ = word & kTwelveBits;
    } else if ((word & 0xF000) == kWriteIndexAngle) {
        indexAngle_ = static_cast<std::uint16_t>(word & kTwelveBits);
    } else if ((word & 0xFF00) == kWriteGeneral) {
        generalCommand(word & 0xFF, t);
    } else if ((word & 0xFF00) == kWriteStateFreq) {
        stateFreq_ = static_cast<std::uint8_t>(word & 0xFF);
    }
    // Any other word addresses nothing these electronics keep; it is acknowledged all the same.
}

// Zeroing works only if the general command just before it was the preparing one. Any other code
// disarms it, and so does zeroing itself, so a repeated zero is ignored.
void StandardRegisters::generalCommand(int code, double t) {
    if (code == general::kZero && zeroArmed_) {
        zeroAt_ = env_.headAt(t);
    }
    zeroArmed_ = code == general::kPrepareZero;
    // Only sets the end time, converted to seconds to match t; the new index angle is stored by
    // status().
    if (code == general::kCentreIndex) {
        const auto duration = std::chrono::duration<double>(env_.config.timings.centring);
        centringUntil_ = t + duration.count();
    }
}

// The middle of the index as a fraction of a period in 4096ths: position 2.0 and width 0.5 give
// 2.25, hence 1024. Taking the floor keeps negative positions in range, and the mask turns a
// fraction rounded up to 4096 into 0.
std::uint16_t StandardRegisters::centredIndexAngle() const {
    const double at = env_.config.model.index.position + 0.5 * env_.config.model.index.width;
    return static_cast<std::uint16_t>(std::lround((at - std::floor(at)) * 4096.0) & kTwelveBits);
}

// Polling drives the state here. Centring completes at the first status read after its time is up,
// and until then the old index angle stays readable. Having left the index is reported once, by
// the first read that finds the head outside after one that found it inside.
std::uint16_t StandardRegisters::status(double t) {
    const double head = env_.headAt(t);
    const PhysicalModel model(env_.config.model);
    std::uint16_t word = model.alarmBits(head);
    if (centringUntil_) {
        if (t < *centringUntil_) {
            return word | status::kCentring;
        }
        // Centred: reported once, as both index bits together.
        centringUntil_.reset();
        indexAngle_ = centredIndexAngle();
        // Cleared so that the next read does not report leaving the index a second time.
        sawIndex_ = false;
        return word | status::kAtIndex | status::kLeftIndex;
    }
    const bool atIndex = model.atIndex(head);
    if (atIndex) {
        word |= status::kAtIndex;
    } else if (sawIndex_) {
        word |= status::kLeftIndex;
    }
    sawIndex_ = atIndex;
    return word;
}

// One sample serves all four words, so they share the same noise and head position, unlike four
// separate register reads.
std::array<std::uint16_t, 4> StandardRegisters::point(double t) {
    const SignalSample s = sample(t);
    return {adWord(s.y), adWord(s.x), s.magnitude, s.angle};
}

// Depth, state byte and index angle are untouched. A centring still under way is dropped without
// storing its angle, and a prepared zero has to be prepared again.
void StandardRegisters::restart(double t) {
    zeroAt_ = env_.headAt(t);
    zeroArmed_ = false;
    centringUntil_.reset();
    sawIndex_ = false;
    latch_.reset();
}

}  // namespace korvalin::sim
