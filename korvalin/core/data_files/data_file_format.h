#pragma once
// The layout of the four data file kinds. A file is recognised by its first line alone; the
// extension only serves the file dialogs.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/data_files/data_file_kind.h"

namespace korvalin {

// How the reader converts one number of a sample line.
enum class ColumnType {
    Int32,      // signed decimal
    Pattern16,  // unsigned decimal 0 ... 65535, the bit pattern of a 16-bit column
    Float32,    // real number, rounded once to single precision
};

inline constexpr std::size_t kMaxColumns = 5;

struct DataFileFormat {
    DataFileKind kind;
    std::string_view magic;         // the first line
    std::string_view extension;     // without the dot
    bool hasUnitHeader;             // "PosUnits=", "PositionResMult=", "PositionInterpMult="
    std::string_view columnHeader;  // the TAB widths belong to the format
    std::int32_t capacity;          // samples the data set holds
    std::size_t columns;            // numbers per sample; the last is the interval
    std::array<ColumnType, kMaxColumns> columnTypes;
};

namespace data_file_columns {
using enum ColumnType;
inline constexpr std::array<ColumnType, kMaxColumns> kSetupStatus{Int32, Int32, Int32, Int32,
                                                                  Float32};
inline constexpr std::array<ColumnType, kMaxColumns> kEncoderSignal{Pattern16, Pattern16, Pattern16,
                                                                    Pattern16, Float32};
inline constexpr std::array<ColumnType, kMaxColumns> kSignalStrength{Int32, Int32, Int32, Float32};
inline constexpr std::array<ColumnType, kMaxColumns> kPositionVelocity{Int32, Float32, Float32};
}  // namespace data_file_columns

// In the order the reader tries the magic lines.
inline constexpr std::array<DataFileFormat, 4> kDataFileFormats{{
    {DataFileKind::SetupStatus, "bvv2setupandstatus", "man", true,
     "Pos\t\t\txAD\tyAD\tStatus\tTime", 2000, 5, data_file_columns::kSetupStatus},
    {DataFileKind::EncoderSignal, "bvv2encodersignal", "lis", false, "xAD\tyAD\tMag\tAngle\tTime",
     20000, 5, data_file_columns::kEncoderSignal},
    {DataFileKind::SignalStrength, "bvv2signalstrength", "str", true, "Pos\t\t\txAD\tyAD\tTime",
     2000, 4, data_file_columns::kSignalStrength},
    {DataFileKind::PositionVelocity, "bvv2positionvelocity", "pos", true, "Pos\t\t\tVel\t\t\tTime",
     4000, 3, data_file_columns::kPositionVelocity},
}};

inline constexpr std::string_view kUnitTextKey = "PosUnits=";
inline constexpr std::string_view kUnitsPerStepKey = "PositionResMult=";
inline constexpr std::string_view kCountsScaleKey = "PositionInterpMult=";

const DataFileFormat& FormatOf(DataFileKind kind);

// The kind whose magic line equals `firstLine` exactly (case and blanks count).
std::optional<DataFileKind> KindOfMagicLine(std::string_view firstLine);

}  // namespace korvalin
