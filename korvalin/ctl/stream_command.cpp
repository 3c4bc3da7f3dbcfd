// stream: the samples of a plot view's thread as CSV, formatted as the data files write them.

#include <array>
#include <chrono>

#include "acquisition_commands.h"
#include "acquisition_session.h"
#include "ctl_failure.h"
#include "korvalin/concat.h"
#include "korvalin/data_file_format.h"
#include "korvalin/data_file_lines.h"

namespace korvalin::ctl {
namespace {

const std::array<std::string, 3> kStreams{"lissajous", "strength", "position"};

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
        case DataFileKind::SetupStatus:
            break;
    }
    const SetupStatusData& data = store.SetupStatus();
    return SetupStatusLine(data.position[at], data.xAD[at], data.yAD[at], data.status[at],
                           data.interval[at]);
}

class NoStatusDisplay final : public StatusDisplay {
  public:
    void UpdateStatusDisplay(std::int32_t, float, std::int16_t, float, bool, bool) override {}
    void ShowElapsedTime(float) override {}
};

}  // namespace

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

void CheckStreamArguments(const CommandLine& line) {
    ChoiceArgument(line, kStreams);
}

void StreamCommand(Connection& connection, const CommandLine& line, std::FILE* out) {
    const DataFileKind kind = KindOf(ChoiceArgument(line, kStreams));
    const auto duration = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::duration<double>(line.seconds.value_or(kDefaultStreamSeconds)));
    std::fputs((CsvHeader(FormatOf(kind).columnHeader) + "\n").c_str(), out);
    NoStatusDisplay status;
    AcquisitionSession session(*connection.link, status);
    const bool ran = session.Run(kind, duration, [&](std::int32_t slot) {
        std::fputs((CsvLine(SampleLine(*connection.store, kind, slot)) + "\n").c_str(), out);
    });
    if (std::fflush(out) != 0 || std::ferror(out)) {
        CommunicationFailed("The samples could not be written to standard output.");
    }
    if (!ran) {
        CommunicationFailed("Communication with the electronics failed while streaming.");
    }
}

}  // namespace korvalin::ctl
