/*
 * Moves samples between the in-memory data sets and data file text in both directions. Saving
 * builds the header lines, walks the ring from its oldest slot and hands the joined text to an
 * atomic replace. Loading reads the whole file, parses it into a scratch result and copies that
 * into the store only if it was accepted. The SampleLine and StoreSample overloads tie the columns
 * of a data set to the column order of its file, and WithDataSet picks the data set for both
 * directions.
 */
#include "core/data_files/data_file_io.h"

#include <system_error>
#include <vector>

#include "core/acquisition/ring_control.h"
#include "core/data_files/data_file_format.h"
#include "core/data_files/data_file_lines.h"
#include "core/data_files/data_file_messages.h"
#include "core/text/text_lines.h"
#include "core/text/whole_file.h"

namespace korvalin {
namespace {

// The parser stops at the format's capacity and Commit then writes that many slots without a
// bounds check, so the two numbers must agree. The indices follow the order of kDataFileFormats.
static_assert(kDataFileFormats[0].capacity == SetupStatusData::kCapacity);
static_assert(kDataFileFormats[1].capacity == EncoderSignalData::kCapacity);
static_assert(kDataFileFormats[2].capacity == SignalStrengthData::kCapacity);
static_assert(kDataFileFormats[3].capacity == PositionVelocityData::kCapacity);

// --- One sample as a line, and a parsed sample into its slot --------------------------------

std::string SampleLine(const SetupStatusData& data, std::size_t slot) {
    return SetupStatusLine(data.position[slot], data.xAD[slot], data.yAD[slot], data.status[slot],
                           data.interval[slot]);
}

std::string SampleLine(const EncoderSignalData& data, std::size_t slot) {
    // The argument order is the file's column order: preX stands under the xAD heading, preY under
    // yAD.
    return EncoderSignalLine(data.preX[slot], data.preY[slot], data.magnitude[slot],
                             data.angle[slot], data.interval[slot]);
}

std::string SampleLine(const SignalStrengthData& data, std::size_t slot) {
    return SignalStrengthLine(data.position[slot], data.xAD[slot], data.yAD[slot],
                              data.interval[slot]);
}

std::string SampleLine(const PositionVelocityData& data, std::size_t slot) {
    return PositionVelocityLine(data.position[slot], data.velocity[slot], data.interval[slot]);
}

// Undoes the unsigned form used in the file: 65535 comes back as -1 and 40000 as -25536. The
// parser has already refused values above 65535, so the first cast drops no bits.
std::int16_t Pattern16(const ColumnValue& value) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value.whole));
}

// The index is the column in the file, and the member must match that column's type: ConvertColumn
// leaves the other one at zero, so a mix-up would store zeros without an error.
void StoreSample(SetupStatusData& data, std::size_t slot, const ParsedSample& sample) {
    data.position[slot] = sample[0].whole;
    data.xAD[slot] = sample[1].whole;
    data.yAD[slot] = sample[2].whole;
    data.status[slot] = sample[3].whole;
    data.interval[slot] = sample[4].real;
}

void StoreSample(EncoderSignalData& data, std::size_t slot, const ParsedSample& sample) {
    data.preX[slot] = Pattern16(sample[0]);
    data.preY[slot] = Pattern16(sample[1]);
    data.magnitude[slot] = Pattern16(sample[2]);
    data.angle[slot] = Pattern16(sample[3]);
    data.interval[slot] = sample[4].real;
}

void StoreSample(SignalStrengthData& data, std::size_t slot, const ParsedSample& sample) {
    data.position[slot] = sample[0].whole;
    data.xAD[slot] = sample[1].whole;
    data.yAD[slot] = sample[2].whole;
    // This kind has four columns, so its interval is at index 3; index 4 is never filled for it.
    data.interval[slot] = sample[3].real;
}

void StoreSample(PositionVelocityData& data, std::size_t slot, const ParsedSample& sample) {
    data.position[slot] = sample[0].whole;
    data.velocity[slot] = sample[1].real;
    data.interval[slot] = sample[2].real;
}

// --- Whole data sets ---------------------------------------------------------------------

// Calls `action` with the data set of `kind`, whose columns no worker may own meanwhile.
template <typename Action>
decltype(auto) WithDataSet(AcquisitionStore& store, DataFileKind kind, Action&& action) {
    // Checked before the action gets its reference, so saving and loading share the one check.
    store.AssertNoWorkerBusy();
    switch (kind) {
        case DataFileKind::SetupStatus:
            return action(store.SetupStatus());
        case DataFileKind::EncoderSignal:
            return action(store.EncoderSignal());
        case DataFileKind::SignalStrength:
            return action(store.SignalStrength());
        // Leaves the switch so that the function ends in a return on every path; the last kind is
        // served there.
        case DataFileKind::PositionVelocity:
            break;
    }
    return action(store.PositionVelocity());
}

// Every sample held, oldest first: a wrapped ring holds all its slots.
template <typename DataSet>
void AppendSampleLines(const DataSet& data, std::vector<std::string>& lines) {
    const std::int32_t capacity = DataSet::kCapacity;
    // Loaded once, so that the count and the oldest slot come from the same state of the ring.
    const RingFill fill = data.control.fill.Load();
    const std::int32_t count = StoredCount(fill, capacity);
    std::int32_t slot = OldestSlot(fill, capacity);
    for (std::int32_t i = 0; i < count; ++i) {
        lines.push_back(SampleLine(data, static_cast<std::size_t>(slot)));
        // If a full ring of 2000 has its oldest sample in slot 1500, the lines come from slots
        // 1500 to 1999 and then 0 to 1499.
        slot = NextSlot(slot, capacity);
    }
}

// Fills the slots first and marks the ring loaded last, so the control data never announces
// samples that are not yet stored. A file without samples marks the ring loaded with a count of 0.
template <typename DataSet>
void Commit(const ParsedDataFile& parsed, DataSet& data) {
    for (std::size_t slot = 0; slot < parsed.samples.size(); ++slot) {
        StoreSample(data, slot, parsed.samples[slot]);
    }
    MarkLoaded(data.control, static_cast<std::int32_t>(parsed.samples.size()), parsed.totalTime);
}

// A file bigger than the bound is not one of ours; say so rather than that it is missing.
DataFileError WhyUnread(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    // The error has to be tested first: on failure file_size returns the largest value of its
    // type, which would pass for a file that is too large.
    return !error && size > kMaxDataFileBytes ? DataFileError::TooLarge : DataFileError::Unreadable;
}

}  // namespace

std::string DataFileContents(DataFileKind kind, AcquisitionStore& store, const FileUnits& units) {
    std::vector<std::string> lines = DataFileHeaderLines(kind, units);
    WithDataSet(store, kind, [&](const auto& data) { AppendSampleLines(data, lines); });
    return JoinLinesCrLf(lines);
}

DataFileSave SaveDataFile(DataFileKind kind, AcquisitionStore& store,
                          const std::filesystem::path& file, std::string_view unitText,
                          float unitsPerStep, float countsScale) {
    const FileUnits units{std::string(unitText), unitsPerStep, countsScale};
    // The complete text exists in memory before the target file is touched.
    if (!ReplaceFileAtomically(file, DataFileContents(kind, store, units))) {
        return {false, SaveFailureText(file)};
    }
    return {true, {}};
}

void StoreParsedDataFile(AcquisitionStore& store, const ParsedDataFile& parsed) {
    WithDataSet(store, parsed.kind, [&](auto& data) { Commit(parsed, data); });
}

DataFileLoad LoadDataFile(AcquisitionStore& store, const std::filesystem::path& file) {
    DataFileLoad load;
    ParsedDataFile parsed;
    if (const auto text = ReadWholeFile(file, kMaxDataFileBytes)) {
        // The parse result owns copies of its strings, so it stays valid after the text is gone at
        // the end of this branch.
        parsed = ParseDataFile(*text);
    } else {
        parsed.error = WhyUnread(file);
    }
    load.error = parsed.error;
    // Nothing has been written to the store up to here, and a refused file returns with kind still
    // -1 and count 0.
    if (parsed.error != DataFileError::None) {
        load.message = LoadFailureText(parsed, file);
        return load;
    }
    StoreParsedDataFile(store, parsed);
    load.ok = true;
    load.kind = static_cast<std::int32_t>(parsed.kind);
    load.count = static_cast<std::int32_t>(parsed.samples.size());
    load.units = parsed.units;
    load.stop = parsed.stop;
    // A file read only in part still counts as ok; this note is then the only text that tells the
    // user.
    load.message = LoadStopText(parsed);
    return load;
}

}  // namespace korvalin
