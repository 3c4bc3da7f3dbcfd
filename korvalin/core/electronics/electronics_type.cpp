#include "core/electronics/electronics_type.h"

#include <array>

namespace korvalin {

namespace {

constexpr std::int32_t kCoarseInterpolation = 256;
constexpr std::int32_t kFineInterpolation = 1024;

// A row's position must equal its code, because ElectronicsTypeOf indexes by code without
// comparing the field.
constexpr std::array<ElectronicsType, kElectronicsTypeCount> kTypes{{
    {0, "Pelion", SettingsFamily::SixStep, kCoarseInterpolation},
    {1, "Vela-c", SettingsFamily::SixStep, kCoarseInterpolation},
    {2, "Orla-c", SettingsFamily::SixStep, kFineInterpolation},
    {3, "OssaN (Orla-cn)", SettingsFamily::IndexMode, kFineInterpolation},
    {4, "Vela-x", SettingsFamily::EightStep, kCoarseInterpolation},
    {5, "Orla-x", SettingsFamily::EightStep, kFineInterpolation},
    {6, "OssaN (Orla-xn)", SettingsFamily::IndexMode, kFineInterpolation},
}};

// Variants from 0x20 up are the "x" models, except the 0xF0 row of family 1, which is still
// the "c" model.
constexpr unsigned kFirstExtendedVariant = 0x20;
constexpr unsigned kFamilyOneLegacyRow = 0xF0;

constexpr int kHighestAcceptedFirmwareHighByte = 0x0100;

}  // namespace

std::optional<std::uint8_t> TypeCodeFromVersion(std::uint16_t versionWord) {
    // The top four bits are dropped: 0x1203 gives family 2, variant 0x03, and so code 2.
    const unsigned family = (versionWord >> 8) & 0x0Fu;
    const unsigned variant = versionWord & 0xFFu;
    const bool extended = variant >= kFirstExtendedVariant;
    switch (family) {
        case 0:
            return 0;
        case 1:
            // 0x0125 gives 4, while 0x0110 (below 0x20) and 0x01F3 (the 0xF0 row) both give 1.
            return extended && (variant & 0xF0u) != kFamilyOneLegacyRow ? 4 : 1;
        case 2:
            return extended ? 5 : 2;
        case 3:
            return extended ? 6 : 3;
        default:
            return std::nullopt;
    }
}

std::optional<ElectronicsType> ElectronicsTypeOf(int typeCode) {
    if (typeCode < 0 || typeCode >= kElectronicsTypeCount) {
        return std::nullopt;
    }
    return kTypes[static_cast<std::size_t>(typeCode)];
}

bool IsIndexModeModel(int typeCode) {
    const std::optional<ElectronicsType> type = ElectronicsTypeOf(typeCode);
    return type && type->family == SettingsFamily::IndexMode;
}

bool HasIndexMark(int typeCode) {
    return IsIndexModeModel(typeCode);
}

bool HasAdaptiveCorrection(int typeCode) {
    return ElectronicsTypeOf(typeCode).has_value();
}

std::int32_t MaxInterpolation(int typeCode) {
    const auto type = ElectronicsTypeOf(typeCode);
    return type ? type->maxInterpolation : kFineInterpolation;
}

bool FirmwareAccepted(int mspVersion) {
    // The sign is tested separately because the mask discards it. 0x01FF masks to 0x0100 and is
    // accepted; 0x0200 is refused.
    return mspVersion >= 0 && (mspVersion & 0xFF00) <= kHighestAcceptedFirmwareHighByte;
}

}  // namespace korvalin
