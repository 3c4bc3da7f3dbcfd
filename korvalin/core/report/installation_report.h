#pragma once
// Everything the installation assistant found out about one installation, as the window and
// korvalinctl fill it in, page by page or measurement by measurement, and as the report files
// write it out. A measurement not made (skipped, cancelled, not offered by the model) stays empty.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/assistant/acceptance_profile.h"
#include "core/assistant/distance_check.h"
#include "core/assistant/index_check.h"
#include "core/assistant/signal_quality_verdicts.h"
#include "core/assistant/strength_survey.h"
#include "core/time/local_date_time.h"
#include "core/views/encoder_signal/signal_plot_display.h"

namespace korvalin {

// The electronics as the assistant found them; the texts as the window's readouts show them.
struct ReportDevice {
    std::string model;      // e.g. "Orla-x", the search's found name
    std::string firmware;   // e.g. "1.03"
    std::int32_t port = 0;  // COM number
    std::int32_t baudRate = 0;
    std::int32_t interpolation = 0;  // the factor, not the register value
    std::string outputSetting;       // the frequency or index-mode readout, e.g. " 12.5 MHz"
    std::string resolution;          // the resolution readout, e.g. " 5000.00 nanometers"
};

// How positions are shown in the user's units: unitsPerCount = unitsPerStep x countsScale.
struct ReportUnits {
    std::string name = "counts";
    double unitsPerCount = 1.0;
    std::int32_t decimals = 0;
};

struct QualityMeasurement {
    std::optional<SignalQualitySurvey> survey;  // none: no reading fitted an ellipse
    std::vector<SignalPoint> figurePoints;      // for the Lissajous figure
};

struct StrengthMeasurement {
    StrengthSurvey survey;
    std::vector<StrengthSample> samples;  // for the strength-over-travel plot
};

struct DistanceMeasurement {
    double expectedUnits = 0.0;
    double measuredUnits = 0.0;
    DistanceCheck check;
};

struct InstallationReport {
    // The record's own facts.
    std::string programVersion;  // e.g. "1.0.0.0"
    LocalDateTime taken;
    std::string operatorName;
    std::string machineAxis;
    std::string comment;

    ReportDevice device;
    ReportUnits units;
    AcceptanceProfile profile;
    std::vector<std::string> profileMessages;  // what the profile file had wrong

    std::optional<StrengthMeasurement> strength;
    std::optional<QualityMeasurement> quality;
    // After the adaptive gain and offset correction, when it was run.
    std::optional<QualityMeasurement> qualityAfterCorrection;
    // None: not measured. With no verdict inside: the model has no index mark (skipped).
    std::optional<IndexCheck> index;
    std::optional<DistanceMeasurement> distance;
};

// The quality measurement the verdict stands on: the one after the correction when there is one.
const QualityMeasurement* FinalQuality(const InstallationReport& report);

}  // namespace korvalin
