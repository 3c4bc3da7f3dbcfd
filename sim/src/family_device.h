// The Nira and Kesa families: registers named by 32-bit values, writes that carry the register
// in bits 16..23 and the value in bits 0..15, and block streaming of chosen registers.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "device.h"

namespace korvalin::sim {

struct FamilyCodes {
    std::uint8_t read;
    std::uint8_t write;
    std::uint8_t beginBlocks;
    bool answersValueCommands;  // Kesa answers any other code with a value
};

inline constexpr FamilyCodes kNiraCodes{0x51, 0x50, 0x65, false};
inline constexpr FamilyCodes kKesaCodes{0xA4, 0xA3, 0xA8, true};

namespace family {
inline constexpr std::uint8_t kPositionLow = 0x27;  // low 12 bits, shifted left by 4
inline constexpr std::uint8_t kPositionMiddle = 0x68;
inline constexpr std::uint8_t kPositionHigh = 0x69;  // freezes the count for the other two
inline constexpr std::uint8_t kAdX = 0x20;
inline constexpr std::uint8_t kAdY = 0x21;
inline constexpr std::uint8_t kMagnitude = 0x22;
inline constexpr std::uint8_t kAngle = 0x23;
inline constexpr std::uint8_t kStatus = 0x24;
inline constexpr std::uint8_t kVersion = 0x10;
inline constexpr int kCountsPerPeriod = 4096;
inline constexpr int kCountBits = 30;
}  // namespace family

class FamilyDevice : public Device {
  public:
    FamilyDevice(Environment& environment, FamilyCodes codes);

    FrameLayout layoutOf(std::uint8_t command) const override;
    Answer answer(const Request& request, double t) override;
    void appendStreamUnit(double t, Bytes& out) override;

    std::uint16_t read(std::uint8_t id, double t);

  private:
    std::uint32_t count(double t) const;
    std::uint64_t valueOfCommand(std::uint8_t command, double t) const;

    Environment& env_;
    FamilyCodes codes_;
    std::array<std::uint16_t, 256> stored_{};
    std::vector<std::uint8_t> streamed_;
    std::optional<std::uint32_t> latch_;
};

}  // namespace korvalin::sim
