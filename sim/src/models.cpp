/*
 * Splits a version word into family and variant to find the electronics type, and derives the
 * counter format from that type, so the two cannot disagree. A constant table pairs names with
 * ready-made identities, which callers can list or look up by name.
 */
#include "korvalin_sim/models.h"

#include <array>

namespace korvalin::sim {

std::optional<int> electronicsTypeOf(std::uint16_t versionWord) {
    // The top four bits of the word play no part. 0x0120 gives family 1 and variant 0x20, hence
    // type 4, while 0x01F5 is caught by the 0xF0 test and gives type 1.
    const int family = (versionWord >> 8) & 0x0F;
    const int variant = versionWord & 0xFF;
    switch (family) {
        case 0:
            return 0;
        case 1:
            return (variant < 0x20 || (variant & 0xF0) == 0xF0) ? 1 : 4;
        case 2:
            return variant < 0x20 ? 2 : 5;
        case 3:
            return variant < 0x20 ? 3 : 6;
        default:
            return std::nullopt;
    }
}

CounterFormat counterFormatOf(std::uint16_t versionWord) {
    // The host scales a raw count by N/1024 for model 1 and by N/256 for models 0 and 4, so those
    // are the counts per period the counters run at.
    switch (electronicsTypeOf(versionWord).value_or(2)) {
        case 0:
            return {256, 27, 255};
        case 1:
            return {1024, 28, 255};
        case 4:
            return {256, 28, 255};
        // Types 2, 3, 5 and 6 end up here, and so does an unknown family, which value_or turns
        // into type 2.
        default:
            return {1024, 28, 1023};
    }
}

namespace {

constexpr Identity identity(std::uint16_t versionWord, std::uint16_t firmware = 0x0103) {
    Identity id;
    id.versionWord = versionWord;
    id.firmwareVersion = firmware;
    return id;
}

constexpr std::array kPresets{
    ModelPreset{"pelion", identity(0x0000)},
    ModelPreset{"vela-c", identity(0x0110)},
    ModelPreset{"vela-c-f", identity(0x01F5)},
    ModelPreset{"vela-x", identity(0x0120)},
    ModelPreset{"orla-c", identity(0x0210)},
    ModelPreset{"orla-x", identity(0x0225)},
    ModelPreset{"orla-cn", identity(0x0305)},
    ModelPreset{"orla-xn", identity(0x03A0)},
    ModelPreset{"unknown-family", identity(0x0410)},
    ModelPreset{"new-firmware", identity(0x0210, 0x0200)},
};

}  // namespace

std::span<const ModelPreset> modelPresets() {
    return kPresets;
}

// The name must match exactly, case included; any other name gives nothing.
std::optional<Identity> identityPreset(std::string_view name) {
    for (const auto& preset : kPresets) {
        if (preset.name == name) {
            return preset.identity;
        }
    }
    return std::nullopt;
}

}  // namespace korvalin::sim
