#pragma once
// The electronics models: which model a version word names, what the model is called, which
// settings it offers and how fine it interpolates; and which firmware the program can talk to.

#include <cstdint>
#include <optional>
#include <string_view>

namespace korvalin {

// What the frequency/state register means on a model.
enum class SettingsFamily {
    SixStep,    // maximum output frequency, six steps
    EightStep,  // maximum output frequency, eight steps
    IndexMode   // index mode instead of an output frequency
};

struct ElectronicsType {
    std::uint8_t code;
    std::string_view name;  // as it appears in the found text
    SettingsFamily family;
    std::int32_t maxInterpolation;

    bool operator==(const ElectronicsType&) const = default;
};

inline constexpr std::uint8_t kElectronicsTypeCount = 7;

// The model named by the version register: family f in bits 8..11, variant v in bits 0..7.
// Nothing for the families 4 to 15.
std::optional<std::uint8_t> TypeCodeFromVersion(std::uint16_t versionWord);

// The model of a type code 0..6; nothing for other codes.
std::optional<ElectronicsType> ElectronicsTypeOf(int typeCode);

// The models with an index mode instead of an output frequency (codes 3 and 6).
bool IsIndexModeModel(int typeCode);

// The models whose read head reports an index mark the electronics can centre on: the index-mode
// models, whose settings are all about that mark. The installation assistant checks the index on
// these only.
bool HasIndexMark(int typeCode);

// The models with adaptive gain and offset correction (bit 4 of the frequency/state register):
// every model the program knows.
bool HasAdaptiveCorrection(int typeCode);

// The largest interpolation factor: 256 for the codes 0, 1 and 4, 1024 for every other.
std::int32_t MaxInterpolation(int typeCode);

// A firmware version read with ReadMSPVersion is one the program speaks to: a successful read
// (not negative) whose high byte is 0 or 1.
bool FirmwareAccepted(int mspVersion);

}  // namespace korvalin
