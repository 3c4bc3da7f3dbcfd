#include "core/report/report_plots.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "core/electronics/signed_ad.h"
#include "core/report/png_encoder.h"
#include "core/report/report_files.h"
#include "core/views/status/status_view_model.h"

namespace korvalin {
namespace {

constexpr Rgb kPlotBackground{255, 255, 255};
constexpr Rgb kPlotAxis{128, 128, 128};
constexpr Rgb kPassFloorLine{0, 0, 0};
constexpr Rgb kStrengthDot{20, 40, 150};
constexpr Rgb kLissajousDot{0, 110, 0};
// A band's colour, light enough for the dots to stand out, and its name in the caption.
struct BandPaint {
    Rgb colour;
    std::string_view name;
};

constexpr BandPaint kOverSignalPaint{{255, 214, 170}, "orange"};
// In the order of SignalBand.
constexpr std::array<BandPaint, 4> kBandPaints{{
    {{200, 240, 200}, "green"},
    {{225, 245, 200}, "light green"},
    {{255, 245, 190}, "yellow"},
    {{255, 210, 210}, "pink"},
}};

// The picture's row for a strength: 0 at the bottom, kStrengthPlotTop at the top row.
double StrengthRow(double adUnits) {
    const double clamped = std::clamp(adUnits, 0.0, kStrengthPlotTop);
    return (1.0 - clamped / kStrengthPlotTop) * (kStrengthPlotHeight - 1);
}

double PositionColumn(double counts, const PositionRange& range) {
    return (counts - range.low) / (range.high - range.low) * (kStrengthPlotWidth - 1);
}

void DrawBands(RasterImage& image, SignalBand passBand) {
    const auto row = [](double adUnits) { return static_cast<std::int32_t>(StrengthRow(adUnits)); };
    const std::int32_t right = kStrengthPlotWidth - 1;
    image.FillRect(0, 0, right, row(kOverSignalLevel), kOverSignalPaint.colour);
    double top = kOverSignalLevel;
    for (std::size_t b = 0; b < kBandPaints.size(); ++b) {
        const float floor = BandFloor(static_cast<SignalBand>(b));
        image.FillRect(0, row(top) + 1, right, row(floor), kBandPaints[b].colour);
        top = floor;
    }
    const double passRow = StrengthRow(BandFloor(passBand));
    image.Line({0.0, passRow}, {static_cast<double>(right), passRow}, kPassFloorLine);
}

// Lissajous coordinates: the X signal across, the Y signal upwards, full scale to the edges.
PlotPoint LissajousPixel(double x, double y) {
    const double half = (kLissajousPlotSide - 1) / 2.0;
    return {half + x / kLissajousHalfRange * half, half - y / kLissajousHalfRange * half};
}

}  // namespace

PositionRange StrengthPlotPositions(const StrengthMeasurement& strength) {
    if (strength.samples.empty()) {
        return {};
    }
    const auto [low, high] = std::minmax_element(
        strength.samples.begin(), strength.samples.end(),
        [](const StrengthSample& a, const StrengthSample& b) { return a.position < b.position; });
    if (low->position == high->position) {
        return {low->position - 1.0, high->position + 1.0};
    }
    return {static_cast<double>(low->position), static_cast<double>(high->position)};
}

std::string_view BandColourName(std::optional<SignalBand> band) {
    return band ? kBandPaints[static_cast<std::size_t>(*band)].name : kOverSignalPaint.name;
}

RasterImage StrengthPlotImage(const InstallationReport& report) {
    RasterImage image(kStrengthPlotWidth, kStrengthPlotHeight, kPlotBackground);
    DrawBands(image, report.profile.strengthPassBand);
    if (!report.strength) {
        return image;
    }
    const PositionRange range = StrengthPlotPositions(*report.strength);
    for (const StrengthSample& sample : report.strength->samples) {
        image.Dot({PositionColumn(sample.position, range), StrengthRow(sample.magnitude)}, 1,
                  kStrengthDot);
    }
    return image;
}

RasterImage LissajousImage(const InstallationReport& report) {
    RasterImage image(kLissajousPlotSide, kLissajousPlotSide, kPlotBackground);
    const double edge = kLissajousHalfRange;
    image.Line(LissajousPixel(-edge, 0.0), LissajousPixel(edge, 0.0), kPlotAxis);
    image.Line(LissajousPixel(0.0, -edge), LissajousPixel(0.0, edge), kPlotAxis);
    const QualityMeasurement* quality = FinalQuality(report);
    if (quality == nullptr) {
        return image;
    }
    for (const SignalPoint& point : quality->figurePoints) {
        image.Dot(LissajousPixel(static_cast<double>(SignedAd(point.preX)),
                                 static_cast<double>(SignedAd(point.preY))),
                  0, kLissajousDot);
    }
    return image;
}

std::vector<std::uint8_t> StrengthPlotPng(const InstallationReport& report) {
    return EncodePng(StrengthPlotImage(report));
}

std::vector<std::uint8_t> LissajousPng(const InstallationReport& report) {
    return EncodePng(LissajousImage(report));
}

}  // namespace korvalin
