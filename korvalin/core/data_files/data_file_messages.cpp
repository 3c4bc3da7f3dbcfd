/*
 * Builds the messages for failed saves, refused files and partial reads. Text taken from a file or
 * path passes through Quoted, which replaces everything outside printable ASCII.
 */
#include "core/data_files/data_file_messages.h"

#include "core/text/concat.h"

namespace korvalin {
namespace {

// Bytes of a broken file shown as they are could garble the message box.
std::string Printable(std::string_view text) {
    std::string shown;
    for (const char c : text) {
        // Bytes from 0x80 up become '?' whether char is signed or not: they are either negative or
        // above the upper bound. A two-byte UTF-8 character therefore shows as two question marks.
        shown += (c >= 0x20 && c < 0x7f) ? c : '?';
    }
    return shown;
}

std::string Quoted(std::string_view text) {
    return Concat({"\"", Printable(text), "\""});
}

std::string SamplesText(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " sample" : " samples");
}

}  // namespace

std::string SaveFailureText(const std::filesystem::path& file) {
    return "Cannot create file " + Quoted(file.string()) + ".";
}

std::string LoadFailureText(const ParsedDataFile& parsed, const std::filesystem::path& file) {
    // Only this error has a value and a line to point at; the other errors share one text. A
    // missing header line shows as an empty pair of quotes.
    if (parsed.error == DataFileError::BadUnitHeader) {
        return Quoted(parsed.headerValue) + " is not a valid number (line " +
               std::to_string(parsed.headerLine) + " of " + Quoted(file.string()) + ").";
    }
    return std::string(kInvalidFileTypeText);
}

std::string LoadStopText(const ParsedDataFile& parsed) {
    const std::string loaded = SamplesText(parsed.samples.size()) + " loaded.";
    switch (parsed.stop) {
        case SampleStop::EndOfFile:
            return {};
        case SampleStop::CapacityReached:
            return "The file holds more samples than fit in memory; only the first were read. " +
                   loaded;
        case SampleStop::BadNumber:
            return "Reading stopped at line " + std::to_string(parsed.stopLine) + ": " +
                   Quoted(parsed.stopText) + " is not a valid number. " + loaded;
        case SampleStop::IncompleteSample:
            return "The last sample of the file is incomplete and was left out. " + loaded;
    }
    return {};
}

}  // namespace korvalin
