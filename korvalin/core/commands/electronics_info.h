#pragma once
// The texts of the electronics information dialog and the library line of the about box.

#include <cstdint>
#include <optional>
#include <string>

namespace korvalin {

// What the information command read, and where the link talks to the electronics.
struct ElectronicsInfo {
    std::uint8_t typeCode = 0;
    std::int32_t mspVersion = 0;   // firmware version
    std::int32_t version = 0;      // version word
    std::int32_t powerOnTime = 0;  // hours
    std::int32_t powerOnCycles = 0;
    std::int32_t baudRate = 0;
    std::int32_t portNumber = 0;
};

struct ElectronicsInfoTexts {
    // Nothing for a type code that names no model: the label keeps its text.
    std::optional<std::string> typeLine;
    std::string controllerVersion;
    std::string interpVersion;
    std::string powerOnTime;
    std::string powerOnCycles;
    std::string baudRate;
    std::string comPort;

    bool operator==(const ElectronicsInfoTexts&) const = default;
};

ElectronicsInfoTexts InfoTexts(const ElectronicsInfo& info);

// The model's name in the dialog's type line: its catalogue name, which for some models differs
// from the name the search reports. Nothing for a type code that names no model.
std::optional<std::string> InfoModelName(int typeCode);

// The firmware version as people quote it: the high byte, a point, the low byte in two hex
// digits ("1.03" for 0x0103).
std::string FirmwareText(std::int32_t mspVersion);

// "Using DLL Version: " and the library's version number in hexadecimal without leading zeros.
std::string DllVersionText(int version);

}  // namespace korvalin
