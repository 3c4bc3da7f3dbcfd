#pragma once
// The engineering display's twenty values: where each one comes from, how many hexadecimal
// digits it shows, and the box and label that show it, in the order of one refresh; and the
// reads of one refresh on the line. Qt-free, so that a command-line tool can read the same
// twenty values once.
//
// The reads call the serial command library: only the thread that owns the line may run them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvalin {

enum class EngineeringSource : std::uint8_t {
    Register,       // a standard register, read with a synchronised read of family 0
    MspVersion,     // the controller's firmware version
    PowerOnTime,    // hours, 32 bits
    PowerOnCycles,  // 32 bits
    Position,       // the raw 32-bit position word: no sign extension, no software zero
};

struct EngineeringItem {
    EngineeringSource source;
    std::uint16_t address;  // Register only
    int hexDigits;
    std::string_view box;    // the edit box that shows the value
    std::string_view label;  // the text beside it
};

inline constexpr std::size_t kEngineeringItemCount = 20;

// In the order of one refresh.
inline constexpr std::array<EngineeringItem, kEngineeringItemCount> kEngineeringItems{{
    {EngineeringSource::Register, 0x4000, 4, "statusbox", "Status Reg"},
    {EngineeringSource::Register, 0x4100, 4, "versionbox", "Version"},
    {EngineeringSource::Register, 0x0200, 4, "xadbox", "X  A/D"},
    {EngineeringSource::Register, 0x0300, 4, "yadbox", "Y A/D"},
    {EngineeringSource::Register, 0x0400, 4, "vectormagbox", "Vector Mag"},
    {EngineeringSource::Register, 0x0500, 4, "anglebox", "Angle"},
    {EngineeringSource::Register, 0x4F00, 4, "paramregbox", "State Freq"},
    {EngineeringSource::Register, 0x5000, 4, "readinterpbox", "Interp Depth"},
    {EngineeringSource::Register, 0x5100, 4, "indexanglebox", "Index Angle"},
    {EngineeringSource::Register, 0x5200, 4, "gainxbox", "Gain X"},
    {EngineeringSource::Register, 0x5400, 4, "gainybox", "Gain Y"},
    {EngineeringSource::Register, 0x5300, 4, "offsetxbox", "Offset X"},
    {EngineeringSource::Register, 0x5500, 4, "offsetybox", "Offset Y"},
    {EngineeringSource::Register, 0x5600, 4, "phasebox", "Phase"},
    {EngineeringSource::MspVersion, 0, 4, "mspversionbox", "MSP Version"},
    {EngineeringSource::PowerOnTime, 0, 8, "powerontimebox", "Power On Time"},
    {EngineeringSource::PowerOnCycles, 0, 8, "poweroncyclesbox", "Power On Cycles"},
    {EngineeringSource::Position, 0, 8, "positionbox", "Position"},
    {EngineeringSource::Register, 0x4900, 4, "positiveindexbox", "Positive Index Window Edge"},
    {EngineeringSource::Register, 0x4C00, 4, "negativeindexbox", "Negative Index Window Edge"},
}};

using EngineeringValues = std::array<std::int32_t, kEngineeringItemCount>;
using EngineeringTexts = std::array<std::string, kEngineeringItemCount>;

// Upper-case hexadecimal padded with zeros to `digits`. A value that does not fit (a negative
// result in four digits) shows the eight digits of its 32-bit two's complement, never more.
std::string EngineeringHex(std::int32_t value, int digits);
EngineeringTexts EngineeringHexTexts(const EngineeringValues& values);

// One item: clears the receive buffer, then reads. The controller values are taken as the
// library returns them once the sync succeeded, negative result codes included. False when
// the sync or the read failed; `value` is then unchanged.
bool ReadEngineeringItem(int port, const EngineeringItem& item, std::int32_t& value);

struct EngineeringRefresh {
    EngineeringValues values{};
    // The item whose read failed; the refresh stopped there and later values are zero.
    std::optional<std::size_t> failedItem;

    bool Complete() const { return !failedItem.has_value(); }
};

// The twenty reads of one refresh in table order, stopping at the first failure.
EngineeringRefresh ReadEngineeringRefresh(int port);

}  // namespace korvalin
