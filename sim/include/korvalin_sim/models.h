// The electronics models: how a version word maps to a model code, and ready-made identities.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "korvalin_sim/config.h"

namespace korvalin::sim {

// Model code 0..6 from the version word, or nothing for families 4..15.
std::optional<int> electronicsTypeOf(std::uint16_t versionWord);

// Counter facts that depend on the model: how many counts one signal period is worth and how
// wide the two's-complement position count is.
struct CounterFormat {
    int countsPerPeriod;
    int bits;
    int defaultDepth;  // interpolation register after power-on: the model's finest setting
};
CounterFormat counterFormatOf(std::uint16_t versionWord);

struct ModelPreset {
    std::string_view name;
    Identity identity;
};

// Every model by a short name, plus two that the host must reject.
std::span<const ModelPreset> modelPresets();
std::optional<Identity> identityPreset(std::string_view name);

}  // namespace korvalin::sim
