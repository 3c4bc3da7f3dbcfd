// stream: the samples of a plot view's thread as CSV, formatted as the data files write them, or
// as JSON lines with the same columns and numbers.

#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>

#include "acquisition_commands.h"
#include "acquisition_session.h"
#include "core/data_files/data_file_format.h"
#include "core/data_files/data_file_lines.h"
#include "core/text/concat.h"
#include "core/text/json_text.h"
#include "ctl_failure.h"
#include "ctl_report.h"
#include "stop_signals.h"

namespace korvalin::ctl {
namespace {

const std::array<std::string, 3> kStreams{"lissajous", "strength", "position"};

// The last case takes whatever is left, so a fourth name in kStreams needs a branch of its own
// here, or it would stream as position and velocity.
DataFileKind KindOf(const std::string& stream) {
    if (stream == "lissajous") {
        return DataFileKind::EncoderSignal;
    }
    return stream == "strength" ? DataFileKind::SignalStrength : DataFileKind::PositionVelocity;
}

// A slot behind the ring's writeIndex, written before the thread moved the index past it.
std::string SampleLine(const AcquisitionStore& store, DataFileKind kind, std::int32_t slot) {
    const auto at = static_cast<std::size_t>(slot);
    switch (kind) {
        case DataFileKind::EncoderSignal: {
            const EncoderSignalData& data = store.EncoderSignal();
            return EncoderSignalLine(data.preX[at], data.preY[at], data.magnitude[at],
                                     data.angle[at], data.interval[at]);
        }
        case DataFileKind::SignalStrength: {
            const SignalStrengthData& data = store.SignalStrength();
            return SignalStrengthLine(data.position[at], data.xAD[at], data.yAD[at],
                                      data.interval[at]);
        }
        case DataFileKind::PositionVelocity: {
            const PositionVelocityData& data = store.PositionVelocity();
            return PositionVelocityLine(data.position[at], data.velocity[at], data.interval[at]);
        }
        // KindOf does not yield this kind; the case leaves the switch for the return below, which
        // also gives the function a result on every path.
        case DataFileKind::SetupStatus:
            break;
    }
    const SetupStatusData& data = store.SetupStatus();
    return SetupStatusLine(data.position[at], data.xAD[at], data.yAD[at], data.status[at],
                           data.interval[at]);
}

// PipeClosed is kept apart from Failed because the reader going away ends the command like a
// signal, while any other write error is reported as a failure.
enum class Written { Whole, PipeClosed, Failed };

// Whole lines only, each batch with as few writes as the descriptor takes: a stream cut short
// ends after a line, and a reader of a pipe sees the samples as they come.
Written WriteLines(int fd, std::string_view lines) {
    while (!lines.empty()) {
        const ssize_t written = ::write(fd, lines.data(), lines.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0) {
            // EPIPE can show up here because StopSignals ignores SIGPIPE meanwhile; under the
            // default disposition the write itself would end the program.
            return errno == EPIPE ? Written::PipeClosed : Written::Failed;
        }
        // A pipe may take part of a batch: of 6000 bytes with 4096 taken, the remaining 1904 go
        // out in the next round.
        lines.remove_prefix(static_cast<std::size_t>(written));
    }
    return Written::Whole;
}

// The session needs a StatusDisplay, but a stream prints samples only, so the updates are dropped.
class NoStatusDisplay final : public StatusDisplay {
  public:
    void UpdateStatusDisplay(std::int32_t, float, std::int16_t, float, bool, bool) override {}
    void ShowElapsedTime(float) override {}
};

}  // namespace

// Tab-separated to comma-separated, with empty fields dropped: "12\t\t34\t" gives "12,34". Header
// and samples both pass through here, and their columns match only while both have the same number
// of non-empty fields.
std::string CsvLine(std::string_view sampleLine) {
    std::string csv;
    std::size_t start = 0;
    while (start <= sampleLine.size()) {
        const std::size_t end = std::min(sampleLine.find('\t', start), sampleLine.size());
        if (end > start) {
            csv += Concat({csv.empty() ? "" : ",", sampleLine.substr(start, end - start)});
        }
        start = end + 1;
    }
    return csv;
}

std::string CsvHeader(std::string_view columnHeader) {
    return CsvLine(columnHeader);
}

// Unlike CsvLine this keeps empty fields, so positions stay true: "a,,b" gives three fields, "1,"
// two and an empty line one. Every comma splits, quoted or not.
std::vector<std::string> CsvFields(std::string_view csvLine) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (start <= csvLine.size()) {
        const std::size_t end = std::min(csvLine.find(',', start), csvLine.size());
        fields.emplace_back(csvLine.substr(start, end - start));
        start = end + 1;
    }
    return fields;
}

// Columns and fields are paired by position, and the shorter of the two ends the object. The
// values come from the CSV text, not from the samples, so both outputs share one formatting.
std::string JsonLine(std::span<const std::string> columns, std::string_view csvLine) {
    const std::vector<std::string> fields = CsvFields(csvLine);
    std::string json = "{";
    for (std::size_t i = 0; i < columns.size() && i < fields.size(); ++i) {
        json += Concat({i == 0 ? "" : ",", JsonString(columns[i]), ":", JsonNumber(fields[i])});
    }
    return json + "}";
}

// The choice itself is dropped; the call is made for its check. It needs no Connection, so the
// argument can be checked before there is one.
void CheckStreamArguments(const CommandLine& line) {
    ChoiceArgument(line, kStreams);
}

// Returns 0 or the bare number of the first signal noted, not an exit status: SignalExitStatus
// makes 130 of SIGINT.
int StreamCommand(Connection& connection, const CommandLine& line, int out) {
    const DataFileKind kind = KindOf(ChoiceArgument(line, kStreams));
    // Fractions of a second count down to whole milliseconds, the rest is cut off: 2.5 becomes
    // 2500 ms, 0.0015 becomes 1 ms.
    const auto duration = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::duration<double>(line.seconds.value_or(kDefaultStreamSeconds)));
    // Must exist before the first write, the header's, so that a closed pipe is already an error
    // there. Being declared before the session, it is also destroyed after it, and the handlers
    // stay in place while the session ends.
    const StopSignals signals;
    const std::string header = CsvHeader(FormatOf(kind).columnHeader);
    const std::vector<std::string> columns = CsvFields(header);
    // JSON lines need no header: every object names its columns.
    Written written = line.json ? Written::Whole : WriteLines(out, header + "\n");
    // Stays true when the header could not be written, so that the checks at the end report the
    // write and not the electronics.
    bool ran = true;
    if (written == Written::Whole) {
        NoStatusDisplay status;
        AcquisitionSession session(*connection.instrument, status);
        std::string lines;
        ran = session.Run(
            kind, duration,
            [&](std::span<const std::int32_t> slots) {
                // After a failed write, later batches are discarded, so nothing follows a line
                // that may have been cut.
                if (written != Written::Whole) {
                    return;
                }
                lines.clear();
                for (const std::int32_t slot : slots) {
                    const std::string csv = CsvLine(SampleLine(connection.Store(), kind, slot));
                    lines += line.json ? JsonLine(columns, csv) : csv;
                    lines += '\n';
                }
                // The stop condition below reads this result, so a failed write ends the run
                // before its time is up.
                written = WriteLines(out, lines);
            },
            [&] { return written != Written::Whole || StopSignals::Received() != 0; });
    }
    // Noted only if no signal came earlier: Ctrl-C followed by a closed pipe still returns SIGINT.
    if (written == Written::PipeClosed) {
        StopSignals::NotePipeClosed();
    }
    // Asked before the failures, so a stream ended by a signal returns that signal even if the run
    // or a write failed too.
    if (const int signal = StopSignals::Received(); signal != 0) {
        return signal;
    }
    if (written == Written::Failed) {
        CommunicationFailed("The samples could not be written to standard output.");
    }
    if (!ran) {
        CommunicationFailed("Communication with the electronics failed while streaming.");
    }
    return 0;
}

}  // namespace korvalin::ctl
