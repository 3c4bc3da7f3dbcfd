/*
 * Formats the header and sample lines that the parser reads back. Numbers are separated by TABs,
 * and because the scanner takes a run of whitespace as one separator, the double and triple TABs
 * create no empty columns.
 */
#include "core/data_files/data_file_lines.h"

#include "core/text/number_format.h"

namespace korvalin {
namespace {

// Going through the unsigned type keeps the bits and avoids a minus sign: -1 is written as 65535,
// which the reader turns back into -1.
std::string Pattern16(std::int16_t value) {
    return FormatInteger(static_cast<std::uint16_t>(value));
}

}  // namespace

std::vector<std::string> DataFileHeaderLines(DataFileKind kind, const FileUnits& units) {
    const DataFileFormat& format = FormatOf(kind);
    std::vector<std::string> lines{std::string(format.magic)};
    // The order of these three lines is fixed, as the parser takes them by position and does not
    // compare the keys.
    if (format.hasUnitHeader) {
        lines.push_back(std::string(kUnitTextKey) + units.unitText);
        lines.push_back(std::string(kUnitsPerStepKey) + FormatGeneral(units.unitsPerStep, 15));
        lines.push_back(std::string(kCountsScaleKey) + FormatGeneral(units.countsScale, 15));
    }
    lines.emplace_back(format.columnHeader);
    return lines;
}

std::string IntervalText(float interval) {
    // Four decimals limit what survives a save: 0.01234 is written as 0.0123, so the total time of
    // a reloaded file is the sum of rounded intervals.
    return FormatFixed(interval, 5, 4);
}

std::string SetupStatusLine(std::int32_t position, std::int32_t xAD, std::int32_t yAD,
                            std::int32_t status, float interval) {
    return FormatInteger(position) + '\t' + FormatInteger(xAD) + '\t' + FormatInteger(yAD) + '\t' +
           FormatInteger(status) + '\t' + IntervalText(interval);
}

std::string EncoderSignalLine(std::int16_t preX, std::int16_t preY, std::int16_t magnitude,
                              std::int16_t angle, float interval) {
    return Pattern16(preX) + '\t' + Pattern16(preY) + '\t' + Pattern16(magnitude) + '\t' +
           Pattern16(angle) + '\t' + IntervalText(interval);
}

std::string SignalStrengthLine(std::int32_t position, std::int32_t xAD, std::int32_t yAD,
                               float interval) {
    return FormatInteger(position) + '\t' + FormatInteger(xAD) + '\t' + FormatInteger(yAD) + '\t' +
           IntervalText(interval);
}

std::string PositionVelocityLine(std::int32_t position, float velocity, float interval) {
    return FormatInteger(position) + "\t\t" + FormatGeneral(velocity, 12) + "\t\t\t" +
           IntervalText(interval);
}

}  // namespace korvalin
