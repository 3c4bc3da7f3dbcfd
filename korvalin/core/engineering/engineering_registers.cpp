/*
 * Reads the values of the engineering display over the serial port and formats them as
 * hexadecimal. The item table drives both: ReadEngineeringRefresh walks it, ReadEngineeringItem
 * picks the library call by source, and EngineeringHexTexts takes each width from the same index.
 * Values, texts and table therefore have to keep one order.
 */
#include "core/engineering/engineering_registers.h"

#include "bvcmds.h"
#include "core/text/number_format.h"

namespace korvalin {
namespace {

constexpr int kStandardFamily = 0;
constexpr int kFullWordDigits = 8;

// The controller reads follow a sync of their own; the sync's failure is the item's failure.
bool SyncedValue(int port, int (*read)(int), std::int32_t& value) {
    // Zero means failure here, whereas ReadPosition below fails with a negative result.
    if (DoSynchronize(port) == 0) {
        return false;
    }
    value = read(port);
    return true;
}

}  // namespace

std::string EngineeringHex(std::int32_t value, int digits) {
    // The unsigned conversion gives a negative value its two's complement pattern: -1 becomes
    // 0xFFFFFFFF, eight digits, too long for a width of four.
    const auto word = static_cast<std::uint32_t>(value);
    std::string text = FormatHex(word, digits);
    if (static_cast<int>(text.size()) > digits) {
        text = FormatHex(word, kFullWordDigits);
    }
    return text;
}

EngineeringTexts EngineeringHexTexts(const EngineeringValues& values) {
    EngineeringTexts texts;
    for (std::size_t item = 0; item < kEngineeringItemCount; ++item) {
        texts[item] = EngineeringHex(values[item], kEngineeringItems[item].hexDigits);
    }
    return texts;
}

bool ReadEngineeringItem(int port, const EngineeringItem& item, std::int32_t& value) {
    ClearRxBuffer(port);
    switch (item.source) {
        case EngineeringSource::Register: {
            std::uint16_t word = 0;
            if (SyncAndRead(port, kStandardFamily, item.address, &word) == 0) {
                return false;
            }
            // Widening an unsigned word never gives a negative value: 0xFFFF becomes 65535, which
            // still fits four digits.
            value = word;
            return true;
        }
        case EngineeringSource::MspVersion:
            return SyncedValue(port, ReadMSPVersion, value);
        case EngineeringSource::PowerOnTime:
            return SyncedValue(port, ReadPowerOnTime, value);
        case EngineeringSource::PowerOnCycles:
            return SyncedValue(port, ReadPowerOnCycles, value);
        case EngineeringSource::Position: {
            // A local takes the word, so a failed read leaves the caller's value alone.
            std::int32_t word = 0;
            if (DoSynchronize(port) == 0 || ReadPosition(port, &word) < 0) {
                return false;
            }
            value = word;
            return true;
        }
    }
    return false;
}

EngineeringRefresh ReadEngineeringRefresh(int port) {
    EngineeringRefresh refresh;
    for (std::size_t item = 0; item < kEngineeringItemCount; ++item) {
        if (!ReadEngineeringItem(port, kEngineeringItems[item], refresh.values[item])) {
            refresh.failedItem = item;
            break;
        }
    }
    return refresh;
}

}  // namespace korvalin
