#pragma once
// The text lines of a data file: header lines and one line per sample, without line ends.

#include <cstdint>
#include <string>
#include <vector>

#include "core/data_files/data_file_format.h"
#include "core/data_files/file_units.h"

namespace korvalin {

// The magic line, the unit header where the kind has one, and the column header.
std::vector<std::string> DataFileHeaderLines(DataFileKind kind, const FileUnits& units);

// Seconds with 5 significant digits and 4 decimals: 0.016 gives "0.0160".
std::string IntervalText(float interval);

std::string SetupStatusLine(std::int32_t position, std::int32_t xAD, std::int32_t yAD,
                            std::int32_t status, float interval);
// The four 16-bit columns go out as their unsigned patterns (0 ... 65535).
std::string EncoderSignalLine(std::int16_t preX, std::int16_t preY, std::int16_t magnitude,
                              std::int16_t angle, float interval);
std::string SignalStrengthLine(std::int32_t position, std::int32_t xAD, std::int32_t yAD,
                               float interval);
std::string PositionVelocityLine(std::int32_t position, float velocity, float interval);

}  // namespace korvalin
