#pragma once
// The measurements of check, each through the view's own acquisition thread as the window's
// installation assistant takes it: the signal strength over the travel, the signal quality along
// it, and on the models with an index mark the index centring. The centring command is the only
// thing sent that changes the electronics: no setting, no adaptive correction.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "acquisition_session.h"
#include "core/assistant/acceptance_profile.h"
#include "core/assistant/index_check.h"
#include "core/report/installation_report.h"
#include "core/views/status/status_view_model.h"
#include "ctl_connection.h"

namespace korvalin::ctl {

// Watches the status samples of a centring by the status view's own rule.
class IndexWatch final : public StatusDisplay {
  public:
    // The centring command was sent now.
    void Begin();
    void UpdateStatusDisplay(std::int32_t position, float magnitude, std::int16_t status,
                             float elapsed, bool replaying, bool averageReady) override;
    void ShowElapsedTime(float) override {}

    // Where the electronics reported the index centred, and how long after Begin.
    std::optional<std::int32_t> CentredAt() const { return centredAt_; }
    double SecondsTaken() const;

  private:
    StatusDisplayState state_;
    std::chrono::steady_clock::time_point begun_;
    std::optional<std::chrono::steady_clock::time_point> centredWhen_;
    std::optional<std::int32_t> centredAt_;
};

class CheckMeasurements {
  public:
    // `stop` ends a measurement early (a stop signal): what it gathered so far is returned.
    // The connection must outlive this object.
    CheckMeasurements(Connection& connection, std::function<bool()> stop);

    StrengthMeasurement Strength(std::chrono::milliseconds duration,
                                 const AcceptanceProfile& profile);
    QualityMeasurement Quality(std::chrono::milliseconds duration,
                               const AcceptanceProfile& profile);
    // Skipped (no verdict) on a model without an index mark; otherwise the centring, watched
    // for up to the profile's index time-out.
    IndexCheck Index(const AcceptanceProfile& profile);

  private:
    // A communication failure (CtlFailure) when the thread gave up on the electronics.
    void Run(DataFileKind view, std::chrono::milliseconds duration,
             const AcquisitionSession::SampleSink& sink, const AcquisitionSession::Done& done = {});

    Connection& connection_;
    std::function<bool()> stop_;
    IndexWatch index_;
    AcquisitionSession session_;  // after index_, which it shows the status samples on
};

}  // namespace korvalin::ctl
