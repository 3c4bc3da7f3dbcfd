/*
 * Turns the text of a data file into a ParsedDataFile, going through the scanner once from front
 * to back. The magic line selects the format, which decides whether a unit header follows, how
 * many numbers form a sample and how each is converted. Header problems set error and refuse the
 * file; problems among the samples only set stop and keep the complete samples read before them.
 */
#include "core/data_files/data_file_parse.h"

#include <limits>

#include "core/data_files/data_file_scanner.h"
#include "core/text/number_parse.h"

namespace korvalin {
namespace {

// Enough of a bad number to recognise it in a message.
constexpr std::size_t kMaxQuotedLength = 24;

// Converts one token by its column type and fills the matching member, leaving the other at zero.
// An empty result makes ReadSample stop with BadNumber.
std::optional<ColumnValue> ConvertColumn(ColumnType type, std::string_view text) {
    switch (type) {
        case ColumnType::Int32:
            if (const auto value = ParseInt32(text)) {
                return ColumnValue{*value, 0.0f};
            }
            break;
        case ColumnType::Pattern16:
            // Parsed wider than 16 bits so that the range can be tested: 65535 passes, while 65536
            // is refused instead of wrapping to 0.
            if (const auto value = ParseUInt32(text);
                value && *value <= std::numeric_limits<std::uint16_t>::max()) {
                return ColumnValue{static_cast<std::int32_t>(*value), 0.0f};
            }
            break;
        case ColumnType::Float32:
            if (const auto value = ParseFloat32(text)) {
                return ColumnValue{0, *value};
            }
            break;
    }
    return std::nullopt;
}

// The text behind a key of known length; the key itself is not compared.
std::string_view AfterKey(std::string_view line, std::string_view key) {
    return line.size() > key.size() ? line.substr(key.size()) : std::string_view{};
}

bool ReadUnitHeader(DataFileScanner& scanner, ParsedDataFile& file) {
    FileUnits units;
    // Header lines are cut to 79 characters and the key takes 9, so at most 70 characters of unit
    // text remain. A missing line gives an empty text, not an error.
    units.unitText = std::string(AfterKey(scanner.NextLine().value_or(""), kUnitTextKey));
    for (const auto& [key, member] : {std::pair{kUnitsPerStepKey, &FileUnits::unitsPerStep},
                                      std::pair{kCountsScaleKey, &FileUnits::countsScale}}) {
        // Taken before NextLine, which moves the scanner on to the following line.
        const int line = scanner.Line();
        const std::string_view text = AfterKey(scanner.NextLine().value_or(""), key);
        const auto value = ParseFloat32(text);
        if (!value) {
            file.error = DataFileError::BadUnitHeader;
            file.headerValue = std::string(text.substr(0, kMaxQuotedLength));
            file.headerLine = line;
            return false;
        }
        units.*member = *value;
    }
    // Set only after both factors have converted, so a refused header leaves units empty.
    file.units = std::move(units);
    return true;
}

// Reads one sample; false when the reading ends here (file.stop says why).
bool ReadSample(DataFileScanner& scanner, const DataFileFormat& format, ParsedSample& sample,
                ParsedDataFile& file) {
    for (std::size_t column = 0; column < format.columns; ++column) {
        const auto token = scanner.NextToken();
        if (!token) {
            // Running out before the first column is the regular end; running out later means that
            // a sample was begun. Ten numbers in a five-column file end regularly, twelve leave an
            // incomplete third sample.
            file.stop = column == 0 ? SampleStop::EndOfFile : SampleStop::IncompleteSample;
            file.stopLine = scanner.Line();
            return false;
        }
        const auto value = ConvertColumn(format.columnTypes[column], token->text);
        if (!value) {
            file.stop = SampleStop::BadNumber;
            // The token's own line is used because a sample may be spread over several lines.
            file.stopLine = token->line;
            file.stopText = std::string(token->text.substr(0, kMaxQuotedLength));
            return false;
        }
        sample[column] = *value;
    }
    return true;
}

void ReadSamples(DataFileScanner& scanner, const DataFileFormat& format, ParsedDataFile& file) {
    const std::size_t capacity = static_cast<std::size_t>(format.capacity);
    const std::size_t intervalColumn = format.columns - 1;
    // Reused for each sample. Columns beyond the format's count are not written and stay zero.
    ParsedSample sample{};
    while (file.samples.size() < capacity) {
        if (!ReadSample(scanner, format, sample, file)) {
            return;
        }
        // Reached only with a complete sample, so a partly overwritten one is neither stored nor
        // added to the total time.
        file.samples.push_back(sample);
        file.totalTime += sample[intervalColumn].real;
    }
    // Looks for one more token to tell a file that is exactly full from one that is too long.
    // Trailing blank lines yield no token and leave stop at EndOfFile; a single extra number is
    // enough for CapacityReached.
    if (const auto more = scanner.NextToken()) {
        file.stop = SampleStop::CapacityReached;
        file.stopLine = more->line;
    }
}

}  // namespace

ParsedDataFile ParseDataFile(std::string_view text) {
    ParsedDataFile file;
    DataFileScanner scanner(text);
    const auto kind = KindOfMagicLine(scanner.NextLine().value_or(""));
    if (!kind) {
        file.error = DataFileError::UnknownType;
        return file;
    }
    file.kind = *kind;
    const DataFileFormat& format = FormatOf(*kind);
    if (format.hasUnitHeader && !ReadUnitHeader(scanner, file)) {
        return file;
    }
    // Skipped without a comparison, but it must be consumed or its first word would be read as a
    // bad number.
    scanner.NextLine();  // the column header
    ReadSamples(scanner, format, file);
    return file;
}

}  // namespace korvalin
