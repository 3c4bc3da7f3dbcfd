#pragma once
// Saving a data set of the store to a data file and loading one back. Both run on the main
// thread while no acquisition thread is busy.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/acquisition/acquisition_store.h"
#include "core/data_files/data_file_kind.h"
#include "core/data_files/data_file_parse.h"
#include "core/data_files/file_units.h"

namespace korvalin {

// Far above the largest file of ours (20000 samples of some 70 characters).
inline constexpr std::size_t kMaxDataFileBytes = 8 * 1024 * 1024;

// The text of a data file: every sample the ring holds, oldest first, CR LF after every line.
std::string DataFileContents(DataFileKind kind, AcquisitionStore& store, const FileUnits& units);

struct DataFileSave {
    bool ok = false;
    std::string message;  // names the file; empty on success
};

// Writes the data set of `kind` to `file`, replacing it whole or not at all. The unit header
// takes the caller's unit state; the encoder signal kind has none. Nothing in memory changes.
[[nodiscard]] DataFileSave SaveDataFile(DataFileKind kind, AcquisitionStore& store,
                                        const std::filesystem::path& file,
                                        std::string_view unitText, float unitsPerStep,
                                        float countsScale);

struct DataFileLoad {
    bool ok = false;
    std::int32_t kind = -1;          // DataFileKind code when ok
    std::int32_t count = 0;          // samples read into the data set
    std::optional<FileUnits> units;  // for ApplyFileUnits; kinds with a unit header
    DataFileError error = DataFileError::None;
    SampleStop stop = SampleStop::EndOfFile;
    // Not ok: what to tell the user. Ok: a note when the reading stopped before the end of
    // the file, empty when every sample was read.
    std::string message;
};

// Puts the samples of an accepted file into the data set of its kind from slot 0 on and marks
// the ring loaded: writeIndex, reviewCount and reviewLimit the sample count, the interval sum as
// totalTime. Slots beyond the count keep their old contents.
void StoreParsedDataFile(AcquisitionStore& store, const ParsedDataFile& parsed);

// Reads `file` and, unless it is refused, puts its samples into the data set of its kind from
// slot 0 on and marks the ring loaded. A refused file leaves every data set as it was.
DataFileLoad LoadDataFile(AcquisitionStore& store, const std::filesystem::path& file);

}  // namespace korvalin
