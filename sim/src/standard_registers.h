// The register file of the standard electronics: settings the host writes, values measured
// from the physical model, the position counter with its zeroing, and the index centring.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "device.h"
#include "korvalin_sim/models.h"
#include "korvalin_sim/physical_model.h"

namespace korvalin::sim {

namespace reg {
inline constexpr std::uint16_t kAdY = 0x0200;
inline constexpr std::uint16_t kAdX = 0x0300;
inline constexpr std::uint16_t kVectorMagnitude = 0x0400;
inline constexpr std::uint16_t kVectorAngle = 0x0500;
inline constexpr std::uint16_t kPositionMiddle = 0x0700;
inline constexpr std::uint16_t kPositionTop = 0x0800;
inline constexpr std::uint16_t kStatus = 0x4000;
inline constexpr std::uint16_t kVersion = 0x4100;
inline constexpr std::uint16_t kAdYAlias = 0x4200;
inline constexpr std::uint16_t kAdXAlias = 0x4300;
inline constexpr std::uint16_t kVectorMagnitudeAlias = 0x4400;
inline constexpr std::uint16_t kVectorAngleAlias = 0x4500;
inline constexpr std::uint16_t kPositionLow = 0x4600;
inline constexpr std::uint16_t kPositiveIndexWindow = 0x4900;
inline constexpr std::uint16_t kNegativeIndexWindow = 0x4C00;
inline constexpr std::uint16_t kStateFreq = 0x4F00;
inline constexpr std::uint16_t kInterpDepth = 0x5000;
inline constexpr std::uint16_t kIndexAngle = 0x5100;
inline constexpr std::uint16_t kGainX = 0x5200;
inline constexpr std::uint16_t kOffsetX = 0x5300;
inline constexpr std::uint16_t kGainY = 0x5400;
inline constexpr std::uint16_t kOffsetY = 0x5500;
inline constexpr std::uint16_t kPhase = 0x5600;
}  // namespace reg

namespace status {
inline constexpr std::uint16_t kAtIndex = 0x0200;
inline constexpr std::uint16_t kLeftIndex = 0x0400;
inline constexpr std::uint16_t kCentring = 0x0800;
}  // namespace status

namespace general {
inline constexpr int kPrepareZero = 2;
inline constexpr int kZero = 4;
inline constexpr int kCentreIndex = 20;
}  // namespace general

inline constexpr std::uint8_t kAdaptiveBit = 0x10;

class StandardRegisters {
  public:
    explicit StandardRegisters(Environment& environment);

    std::uint16_t read(std::uint16_t address, double t);
    void write(std::uint16_t word, double t);
    std::uint16_t status(double t);
    // One streamed point: words preY, preX, magnitude, angle.
    std::array<std::uint16_t, 4> point(double t);
    // What a reset leaves: settings kept, counter restarted at the head's position.
    void restart(double t);

    std::uint32_t positionCount(double t) const;

  private:
    CounterFormat format() const;
    SignalSample sample(double t);
    bool adaptive() const;
    // The correction the adaptive loop has settled on, in the registers' units: what it takes
    // out of each error; neutral while it is off.
    std::uint16_t correction(std::uint16_t address) const;
    std::uint32_t latchedCount(double t) const;
    void generalCommand(int code, double t);
    std::uint16_t centredIndexAngle() const;

    Environment& env_;
    int depth_;
    std::uint8_t stateFreq_ = 0x02;
    std::uint16_t indexAngle_ = 0x0200;
    double zeroAt_ = 0.0;
    bool zeroArmed_ = false;
    std::optional<double> centringUntil_;
    bool sawIndex_ = false;
    std::optional<std::uint32_t> latch_;
    double latchedAt_ = 0.0;
};

}  // namespace korvalin::sim
