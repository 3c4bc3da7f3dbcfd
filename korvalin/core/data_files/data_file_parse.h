#pragma once
// A data file's text read into a scratch buffer: nothing of a data set is touched until the
// whole text has been judged, so a rejected file leaves the data set as it was.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data_files/data_file_format.h"
#include "core/data_files/file_units.h"

namespace korvalin {

// Why a file is refused as a whole.
enum class DataFileError {
    None,
    Unreadable,     // missing, not a regular file, or unreadable
    TooLarge,       // far bigger than any data file of ours
    UnknownType,    // the first line is none of the magic lines (also an empty file)
    BadUnitHeader,  // a unit header value that is not a number, or a missing header line
};

// Why reading the samples ended.
enum class SampleStop {
    EndOfFile,         // every sample of the file was read
    CapacityReached,   // the file holds more samples than the data set
    BadNumber,         // a number that does not convert; the samples before it were read
    IncompleteSample,  // the file ends inside a sample, which is not counted
};

// One number of a sample: whole columns (Int32 and the unsigned value of Pattern16) use
// `whole`, Float32 columns `real`.
struct ColumnValue {
    std::int32_t whole = 0;
    float real = 0.0f;
};

using ParsedSample = std::array<ColumnValue, kMaxColumns>;

struct ParsedDataFile {
    DataFileError error = DataFileError::None;
    DataFileKind kind = DataFileKind::SetupStatus;  // valid unless error is UnknownType or worse
    std::optional<FileUnits> units;                 // kinds with a unit header
    std::vector<ParsedSample> samples;              // at most the kind's capacity
    float totalTime = 0.0f;                         // the intervals summed in float32, in order

    SampleStop stop = SampleStop::EndOfFile;
    int stopLine = 0;         // the line of the number that stopped the reading
    std::string stopText;     // that number (BadNumber), cut to a readable length
    std::string headerValue;  // the unit header text that did not convert (BadUnitHeader)
    int headerLine = 0;
};

// Reads the magic line, the unit header where the kind has one, skips the column header and
// reads samples as whitespace-separated numbers until the end, the capacity, or the first
// number that does not convert.
ParsedDataFile ParseDataFile(std::string_view text);

}  // namespace korvalin
