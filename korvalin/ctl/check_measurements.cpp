#include "check_measurements.h"

#include <span>
#include <utility>
#include <vector>

#include "core/assistant/quality_recording.h"
#include "core/assistant/signal_quality_verdicts.h"
#include "core/assistant/strength_recording.h"
#include "core/assistant/strength_survey.h"
#include "core/electronics/electronics_type.h"
#include "ctl_failure.h"

namespace korvalin::ctl {

void IndexWatch::Begin() {
    state_ = StatusDisplayState{};
    BeginIndexCentering(state_);
    begun_ = std::chrono::steady_clock::now();
    centredWhen_.reset();
    centredAt_.reset();
}

void IndexWatch::UpdateStatusDisplay(std::int32_t position, float, std::int16_t status, float,
                                     bool replaying, bool) {
    if (replaying || centredAt_) {
        return;
    }
    if (StepIndexCentering(state_, status)) {
        centredWhen_ = std::chrono::steady_clock::now();
        centredAt_ = position;
    }
}

double IndexWatch::SecondsTaken() const {
    const auto end = centredWhen_.value_or(std::chrono::steady_clock::now());
    return std::chrono::duration<double>(end - begun_).count();
}

CheckMeasurements::CheckMeasurements(Connection& connection, std::function<bool()> stop)
    : connection_(connection), stop_(std::move(stop)), session_(*connection.instrument, index_) {}

void CheckMeasurements::Run(DataFileKind view, std::chrono::milliseconds duration,
                            const AcquisitionSession::SampleSink& sink,
                            const AcquisitionSession::Done& done) {
    const bool ran =
        session_.Run(view, duration, sink, [&] { return stop_() || (done && done()); });
    if (!ran) {
        CommunicationFailed("Communication with the electronics failed during the check.");
    }
}

StrengthMeasurement CheckMeasurements::Strength(std::chrono::milliseconds duration,
                                                const AcceptanceProfile& profile) {
    StrengthRecording recording;
    const SignalStrengthData& data = connection_.Store().SignalStrength();
    Run(
        DataFileKind::SignalStrength, duration,
        [&](std::span<const std::int32_t> slots) { recording.Add(data, slots); },
        [&] { return recording.Full(); });
    const std::span<const StrengthSample> samples = recording.Samples();
    return {SurveyStrength(samples, profile),
            std::vector<StrengthSample>(samples.begin(), samples.end())};
}

QualityMeasurement CheckMeasurements::Quality(std::chrono::milliseconds duration,
                                              const AcceptanceProfile& profile) {
    QualityRecording recording;
    const EncoderSignalData& data = connection_.Store().EncoderSignal();
    Run(DataFileKind::EncoderSignal, duration,
        [&](std::span<const std::int32_t> slots) { recording.Add(data, slots); });
    return {SurveySignalQuality(recording.Readings(), profile), recording.FigurePoints()};
}

IndexCheck CheckMeasurements::Index(const AcceptanceProfile& profile) {
    IndexSearch search;
    search.modelHasIndex = HasIndexMark(connection_.TypeCode());
    if (!search.modelHasIndex) {
        return CheckIndex(search, profile);
    }
    if (!connection_.Link().SendCenterIndex()) {
        CommunicationFailed("The electronics did not take the index centring command.");
    }
    index_.Begin();
    const auto timeout = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::duration<double>(profile.indexTimeoutSeconds));
    Run(
        DataFileKind::SetupStatus, timeout, [](std::span<const std::int32_t>) {},
        [&] { return index_.CentredAt().has_value(); });
    search.centredAt = index_.CentredAt();
    search.secondsTaken = index_.SecondsTaken();
    return CheckIndex(search, profile);
}

}  // namespace korvalin::ctl
