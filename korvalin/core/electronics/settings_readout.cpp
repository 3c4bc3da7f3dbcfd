/*
 * Translates the raw interpolation depth and frequency state into readout texts and sends them to
 * a display. The type code selects a settings family, the family a column of 16 texts, and the low
 * four bits of the state an entry in it. A missing entry or unknown type yields no text, and
 * ShowSettings then skips the frequency call.
 */
#include "core/electronics/settings_readout.h"

#include <array>

#include "core/electronics/electronics_type.h"

namespace korvalin {

namespace {

constexpr std::size_t kCodes = 16;
// nullptr: the readout keeps what it showed.
using ReadoutColumn = std::array<const char*, kCodes>;

// Entries 6 to 15 are not listed and so are nullptr.
constexpr ReadoutColumn kSixStep{" 7.2 MHz", " 3.6 MHz", " 1.8 MHz",
                                 " 900 kHz", " 450 kHz", " 225 kHz"};

constexpr ReadoutColumn kEightStep{" 6.25 MHz", " 3.125 MHz", " 1.8 MHz",  " 900 KHz",
                                   " 450 kHz",  " 225 kHz",   " 12.5 MHz", " 4.167 MHz",
                                   " 12.5 MHz", " 12.5 MHz",  " 12.5 MHz", " 12.5 MHz",
                                   " 12.5 MHz", " 12.5 MHz",  " 12.5 MHz", " 12.5 MHz"};

constexpr ReadoutColumn kIndexMode{
    " No change to PW",        " Clear FC at 1st",       " Clear FC all", nullptr, nullptr,
    " subtract, clear FC 1st", " subtract, clear FC all"};

const ReadoutColumn& ColumnOf(SettingsFamily family) {
    switch (family) {
        case SettingsFamily::EightStep:
            return kEightStep;
        case SettingsFamily::IndexMode:
            return kIndexMode;
        case SettingsFamily::SixStep:
            break;
    }
    return kSixStep;
}

}  // namespace

std::string InterpolationText(std::int32_t interpDepth) {
    // Widened before adding, so the largest 32-bit depth gives 2147483648 instead of overflowing;
    // depth 0 shows "1".
    return std::to_string(static_cast<std::int64_t>(interpDepth) + 1);
}

std::optional<std::string> FrequencyText(std::int32_t stateFreq, int typeCode) {
    const auto type = ElectronicsTypeOf(typeCode);
    if (!type) {
        return std::nullopt;
    }
    // The mask keeps the index within 0 to 15 for any state: 0x12 gives 2, which is " 1.8 MHz" in
    // the six-step column.
    const char* text = ColumnOf(type->family)[static_cast<std::size_t>(stateFreq & 0x0F)];
    if (text == nullptr) {
        return std::nullopt;
    }
    return std::string(text);
}

void ShowSettings(SettingsDisplay& display, std::int32_t interpDepth, std::int32_t stateFreq,
                  int typeCode) {
    display.ShowInterpolation(InterpolationText(interpDepth));
    if (const auto text = FrequencyText(stateFreq, typeCode)) {
        display.ShowFrequency(*text);
    }
}

}  // namespace korvalin
