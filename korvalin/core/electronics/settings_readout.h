#pragma once
// The texts of the interpolation and frequency readouts, from the registers as read.

#include <cstdint>
#include <optional>
#include <string>

#include "core/electronics/settings_display.h"

namespace korvalin {

// The interpolation factor: the register holds the factor minus 1.
std::string InterpolationText(std::int32_t interpDepth);

// The readout for the low four bits of the frequency/state register on a model, or nothing
// when the readout is to keep its previous text: codes a model does not use, and type codes
// that name no model.
std::optional<std::string> FrequencyText(std::int32_t stateFreq, int typeCode);

// Writes the interpolation readout always and the frequency readout when FrequencyText has a
// text for it.
void ShowSettings(SettingsDisplay& display, std::int32_t interpDepth, std::int32_t stateFreq,
                  int typeCode);

}  // namespace korvalin
