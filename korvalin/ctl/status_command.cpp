// status: a moment of the Status and Setup view's thread, reported as the view would show its
// last sample.

#include <vector>

#include "acquisition_commands.h"
#include "acquisition_session.h"
#include "core/text/number_format.h"
#include "core/views/status/status_view_model.h"
#include "ctl_failure.h"

namespace korvalin::ctl {
namespace {

// Enough averaged samples for the lamps' runs to mean something, and a limit for slow lines.
constexpr int kAveragedSamples = 12;
constexpr std::chrono::seconds kLongest{3};

class RecordingStatus final : public StatusDisplay {
  public:
    void UpdateStatusDisplay(std::int32_t position, float magnitude, std::int16_t status,
                             float elapsed, bool replaying, bool averageReady) override {
        samples_.push_back({position, magnitude, status, elapsed, replaying, averageReady});
        averaged_ += averageReady ? 1 : 0;
    }
    void ShowElapsedTime(float) override {}

    const std::vector<StatusSample>& Samples() const { return samples_; }
    int Averaged() const { return averaged_; }

  private:
    std::vector<StatusSample> samples_;
    int averaged_ = 0;
};

// What the view shows after the samples: the lamps stay lit once a sample has lit them.
struct Replayed {
    bool red = false;
    bool yellow = false;
    bool overSignal = false;
    float magnitude = 0.0f;  // of the last averaged sample
    std::optional<SignalBand> band;
    std::string_view indexText = kNotAtIndexText;
};

// The samples through the view's own rules, in order, as the window would have shown them.
Replayed Replay(const std::vector<StatusSample>& samples) {
    StatusDisplayState state;
    const StatusDisplayContext context;
    Replayed replayed;
    for (const StatusSample& sample : samples) {
        StatusStep step = StepStatusDisplay(state, sample, context);
        state = step.state;
        replayed.red = replayed.red || step.view.redLampOn;
        replayed.yellow = replayed.yellow || step.view.yellowLampOn;
        replayed.overSignal = replayed.overSignal || step.view.overSignalLampOn;
        if (sample.averageReady) {
            replayed.magnitude = sample.magnitude;
        }
        if (step.view.signalLevel) {
            replayed.band = step.view.signalLevel->band;
        }
        if (step.view.indexText) {
            replayed.indexText = *step.view.indexText;
        }
    }
    return replayed;
}

}  // namespace

Report StatusCommand(Connection& connection) {
    ElectronicsLink& link = connection.Link();
    RecordingStatus status;
    std::int32_t newest = -1;
    {
        AcquisitionSession session(*connection.instrument, status);
        const bool ran = session.Run(
            DataFileKind::SetupStatus, kLongest,
            [&](std::span<const std::int32_t> slots) { newest = slots.back(); },
            [&] { return status.Averaged() >= kAveragedSamples; });
        if (!ran || newest < 0 || status.Averaged() == 0) {
            CommunicationFailed("The electronics did not send status samples.");
        }
    }
    const Replayed replayed = Replay(status.Samples());
    link.Store().AssertNoWorkerBusy();
    const SetupStatusData& data = link.Store().SetupStatus();
    const auto at = static_cast<std::size_t>(newest);
    Report report;
    report.Add("position", "Position (counts)", static_cast<std::int64_t>(data.position[at]));
    report.Add("x_ad", "xAD", static_cast<std::int64_t>(data.xAD[at]));
    report.Add("y_ad", "yAD", static_cast<std::int64_t>(data.yAD[at]));
    report.Add("status_word", "Status word",
               FormatHex(static_cast<std::uint16_t>(data.status[at]), 4));
    report.Add("signal_magnitude", "Signal magnitude", static_cast<double>(replayed.magnitude));
    report.Add("signal_level", "Signal level", std::string(SignalBandName(replayed.band)));
    report.Add("red_alarm", "Red alarm", replayed.red);
    report.Add("yellow_alarm", "Yellow alarm", replayed.yellow);
    report.Add("over_signal", "Over signal", replayed.overSignal);
    std::string index(replayed.indexText);
    index.erase(0, index.find_first_not_of(' '));
    report.Add("index", "Index", index);
    return report;
}

}  // namespace korvalin::ctl
