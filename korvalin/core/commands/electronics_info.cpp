#include "core/commands/electronics_info.h"

#include <array>

#include "core/text/concat.h"
#include "core/text/number_format.h"

namespace korvalin {
namespace {

// The information dialog names the models by their catalogue names, not by the names the search
// reports.
constexpr std::array<const char*, 7> kModelNames{"Vela-c", "Vela-c", "Orla-c", "Orla-cN",
                                                 "Vela-x", "Orla-x", "Orla-xN"};

constexpr int kInfoWordDigits = 4;
constexpr int kNoPadding = 1;
constexpr int kByteDigits = 2;
constexpr unsigned kByteBits = 8;
constexpr std::uint32_t kByteMask = 0xFF;
constexpr std::uint32_t kWordMask = 0xFFFF;

// The cast keeps the bit pattern, so a negative word is written as its two's complement and not
// with a minus sign.
std::string Word(std::int32_t value) {
    return FormatHex(static_cast<std::uint32_t>(value), kInfoWordDigits);
}

}  // namespace

ElectronicsInfoTexts InfoTexts(const ElectronicsInfo& info) {
    ElectronicsInfoTexts texts;
    // An unknown model leaves just this line empty; the other texts are still filled in.
    if (const std::optional<std::string> name = InfoModelName(info.typeCode)) {
        texts.typeLine = Concat({"Korvalin Electronics Type:  ", *name});
    }
    texts.controllerVersion = Word(info.mspVersion);
    texts.interpVersion = Word(info.version);
    texts.powerOnTime = std::to_string(info.powerOnTime) + "  hours";
    texts.powerOnCycles = std::to_string(info.powerOnCycles);
    texts.baudRate = std::to_string(info.baudRate);
    texts.comPort = "COM" + std::to_string(info.portNumber);
    return texts;
}

std::optional<std::string> InfoModelName(int typeCode) {
    // Codes 0 to 6 are valid indexes; -1 or 7 gives nothing instead of reading outside the table.
    if (typeCode < 0 || static_cast<std::size_t>(typeCode) >= kModelNames.size()) {
        return std::nullopt;
    }
    return kModelNames[static_cast<std::size_t>(typeCode)];
}

std::string FirmwareText(std::int32_t mspVersion) {
    const std::uint32_t word = static_cast<std::uint32_t>(mspVersion) & kWordMask;
    return Concat(
        {FormatHex(word >> kByteBits, kNoPadding), ".", FormatHex(word & kByteMask, kByteDigits)});
}

std::string DllVersionText(int version) {
    return "Using DLL Version: " + FormatHex(static_cast<std::uint32_t>(version), kNoPadding);
}

}  // namespace korvalin
