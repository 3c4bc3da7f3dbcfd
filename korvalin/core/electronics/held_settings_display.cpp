/*
 * Buffers two readouts behind one mutex. Each Show call offers its text to Keep, which stores it
 * while held; when Keep declines, the caller forwards the text to the target itself. Release ends
 * the holding and forwards what was stored.
 */
#include "core/electronics/held_settings_display.h"

#include <utility>

namespace korvalin {

void HeldSettingsDisplay::Hold() {
    const std::lock_guard lock(mutex_);
    held_ = true;
}

void HeldSettingsDisplay::Release() {
    std::optional<std::string> interpolation;
    std::optional<std::string> frequency;
    {
        const std::lock_guard lock(mutex_);
        held_ = false;
        interpolation = std::exchange(interpolation_, std::nullopt);
        frequency = std::exchange(frequency_, std::nullopt);
    }
    // Shown after mutex_ is let go: a target that called back into this display would otherwise
    // lock the non-recursive mutex twice.
    if (interpolation) {
        target_.ShowInterpolation(*interpolation);
    }
    if (frequency) {
        target_.ShowFrequency(*frequency);
    }
}

bool HeldSettingsDisplay::Keep(std::optional<std::string>& slot, std::string_view text) {
    const std::lock_guard lock(mutex_);
    if (!held_) {
        return false;
    }
    slot = std::string(text);
    return true;
}

void HeldSettingsDisplay::ShowInterpolation(std::string_view text) {
    if (!Keep(interpolation_, text)) {
        target_.ShowInterpolation(text);
    }
}

void HeldSettingsDisplay::ShowFrequency(std::string_view text) {
    if (!Keep(frequency_, text)) {
        target_.ShowFrequency(text);
    }
}

}  // namespace korvalin
