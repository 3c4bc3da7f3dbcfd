#pragma once
// What the data file reader must guarantee for any input, shared by the fuzzer and the random
// input test: no more samples than the data set holds, numbers inside their columns, and a
// file it accepts saves and reads back to the same samples, stable from the first rewrite on
// (intervals keep only four decimals, so the first rewrite may round them).

#include <limits>
#include <string>
#include <string_view>

#include "core/data_files/data_file_format.h"
#include "core/data_files/data_file_io.h"
#include "core/data_files/data_file_parse.h"

namespace korvalin::testing_support {

// Empty when `input` meets every guarantee; otherwise what went wrong. `store` is scratch.
inline std::string DataFileReaderProblem(std::string_view input, AcquisitionStore& store) {
    const ParsedDataFile parsed = ParseDataFile(input);
    if (parsed.error != DataFileError::None) {
        return parsed.samples.empty() ? std::string() : "refused file with samples";
    }
    const DataFileFormat& format = FormatOf(parsed.kind);
    if (parsed.samples.size() > static_cast<std::size_t>(format.capacity)) {
        return "more samples than the capacity";
    }
    if (parsed.units.has_value() != format.hasUnitHeader) {
        return "unit header present where the kind has none, or missing";
    }
    for (const ParsedSample& sample : parsed.samples) {
        for (std::size_t column = 0; column < format.columns; ++column) {
            if (format.columnTypes[column] == ColumnType::Pattern16 &&
                (sample[column].whole < 0 ||
                 sample[column].whole > std::numeric_limits<std::uint16_t>::max())) {
                return "16-bit pattern out of range";
            }
        }
    }

    const FileUnits units = parsed.units.value_or(FileUnits{});
    StoreParsedDataFile(store, parsed);
    const std::string first = DataFileContents(parsed.kind, store, units);
    const ParsedDataFile reread = ParseDataFile(first);
    if (reread.error != DataFileError::None || reread.kind != parsed.kind ||
        reread.samples.size() != parsed.samples.size() || reread.stop != SampleStop::EndOfFile) {
        return "a saved file does not read back whole";
    }
    StoreParsedDataFile(store, reread);
    if (DataFileContents(reread.kind, store, reread.units.value_or(FileUnits{})) != first) {
        return "a rewritten file differs from the first rewrite";
    }
    return {};
}

}  // namespace korvalin::testing_support
