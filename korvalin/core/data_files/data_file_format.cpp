/*
 * Looks up data file formats in kDataFileFormats, by kind or by the first line of a file.
 */
#include "core/data_files/data_file_format.h"

namespace korvalin {

const DataFileFormat& FormatOf(DataFileKind kind) {
    // The kind is the index, so the table has to keep the order of the enumerators.
    return kDataFileFormats[static_cast<std::size_t>(kind)];
}

std::optional<DataFileKind> KindOfMagicLine(std::string_view firstLine) {
    for (const DataFileFormat& format : kDataFileFormats) {
        // The whole line has to match; a trailing blank or line end makes the kind unknown.
        if (firstLine == format.magic) {
            return format.kind;
        }
    }
    return std::nullopt;
}

}  // namespace korvalin
