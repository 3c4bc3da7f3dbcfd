#pragma once
// The choice prompts of the setting commands and what their items mean: the maximum output
// frequency or the index mode (by model, with the mapping between list items and register
// codes in both directions), adaptive gain and offset correction, and the switch for the
// engineering window's write buttons.

#include <cstdint>
#include <optional>

#include "core/commands/command_prompts.h"

namespace korvalin {

// The prompt for the model's frequency/state register, with the item of the low four bits of
// `stateFreq` selected, or none when no item belongs to them.
ChoicePrompt StateFreqPrompt(int typeCode, std::int32_t stateFreq);

// The register code of an item of the model's list; nothing for an index outside the list.
std::optional<std::int32_t> StateFreqCodeOf(int typeCode, int item);

// The item that the low four bits of the register select; nothing when none does.
std::optional<int> StateFreqItemOf(int typeCode, std::int32_t stateFreq);

// Enable selected when `enableSelected`, Disable otherwise: the menu's command selects the
// present setting, an offer to switch the correction on selects Enable.
ChoicePrompt AdaptiveCorrectionPrompt(bool enableSelected);
// On for the first item, off for the second; nothing for any other index.
std::optional<bool> AdaptiveCorrectionOf(int item);

// Disabling is always preselected.
ChoicePrompt EngineeringWritePrompt();
// Enabled for the first item, disabled for the second; nothing for any other index.
std::optional<bool> EngineeringWritesOf(int item);

}  // namespace korvalin
