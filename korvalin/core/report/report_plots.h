#pragma once
// The two plots of the report page, drawn without text: the page's captions name the axes and
// their ranges, which these functions also give.
//
// Strength over the travel: position across (lowest on the left), strength upwards from 0 to
// kStrengthPlotTop A/D units, on the colours of the bands (poor, marginal, good, optimal, over
// signal) with a line at the floor of the profile's pass band; a dot per sample. Lissajous: the
// X signal across and the Y signal upwards, both -512 to 512 A/D units, with the axes through
// zero; a dot per point of the final quality measurement.

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/report/installation_report.h"
#include "core/report/raster_image.h"
#include "core/views/status/status_view_model.h"

namespace korvalin {

inline constexpr std::int32_t kStrengthPlotWidth = 800;
inline constexpr std::int32_t kStrengthPlotHeight = 300;
inline constexpr std::int32_t kLissajousPlotSide = 320;

// The top of the strength axis, A/D units: room above the over-signal level; stronger samples
// are drawn at the top.
inline constexpr double kStrengthPlotTop = 640.0;
// Half the Lissajous axis, A/D units: full scale.
inline constexpr double kLissajousHalfRange = 512.0;

// The positions, in counts, at the left and right edge of the strength plot: the lowest and
// highest sample, widened to at least one count each way around a single position.
struct PositionRange {
    double low = 0.0;
    double high = 1.0;

    bool operator==(const PositionRange&) const = default;
};
PositionRange StrengthPlotPositions(const StrengthMeasurement& strength);

// The colour of a band in the strength plot, for the caption: "green", ...; none: over signal.
std::string_view BandColourName(std::optional<SignalBand> band);

// Empty plots (the bands, the axes) when there is nothing to show.
RasterImage StrengthPlotImage(const InstallationReport& report);
RasterImage LissajousImage(const InstallationReport& report);

}  // namespace korvalin
