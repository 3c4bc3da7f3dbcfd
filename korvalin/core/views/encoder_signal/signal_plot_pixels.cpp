/*
 * Turns a stream point into pixels of the square plot box. Both kinds of dot are first expressed
 * as fractions of the box width, then PixelOf converts x and y through SignalPixel and gives no
 * dot if either is refused.
 */
#include "core/views/encoder_signal/signal_plot_pixels.h"

#include <cmath>
#include <numbers>

#include "core/electronics/signed_ad.h"

namespace korvalin {
namespace {

constexpr float kFullScale = 1024.0f;
// The processed vector's length is the signal radius times the gain of the vector processing.
constexpr double kProcessingGain = 1.646;
constexpr std::int32_t kWideAngleMask = 0x3FF;
constexpr std::int32_t kNarrowAngleMask = 0xFF;
constexpr std::int32_t kMagnitudeMask = 0x3FF;

bool HasWideAngle(std::uint8_t typeCode) {
    return typeCode >= 1 && typeCode <= 6;
}

std::optional<Pixel> PixelOf(float x, float y, std::int32_t width) {
    const auto px = SignalPixel(x, width);
    const auto py = SignalPixel(y, width);
    if (!px || !py) {
        return std::nullopt;
    }
    return Pixel{*px, *py};
}

}  // namespace

std::optional<std::int32_t> SignalPixel(float fraction, std::int32_t width) {
    // Floor keeps the pixel steps even across zero, where truncation would put both sides on one
    // pixel. For width 301 and fraction -0.25, -75.25 becomes -76, and adding 150 gives 74.
    const double scaled = std::floor(static_cast<double>(width) * static_cast<double>(fraction));
    return PixelCoordinate(scaled + static_cast<double>(width / 2));
}

std::optional<Pixel> PreProcessedDot(const SignalPoint& point, std::int32_t width) {
    const float x = static_cast<float>(SignedAd(point.preX)) / kFullScale;
    const float y = static_cast<float>(SignedAd(point.preY)) / kFullScale;
    return PixelOf(x, y, width);
}

std::optional<Pixel> ProcessedDot(const SignalPoint& point, std::uint8_t typeCode,
                                  std::int32_t width) {
    const bool wide = HasWideAngle(typeCode);
    // Mask plus one is the number of steps in a full turn. A raw angle of 0x140 is 320 of 1024
    // steps, or 112.5 degrees, when wide; when narrow, 0x40 remains, 64 of 256 steps, or 90
    // degrees.
    const std::int32_t steps = wide ? kWideAngleMask + 1 : kNarrowAngleMask + 1;
    const std::int32_t angle = point.angle & (wide ? kWideAngleMask : kNarrowAngleMask);
    const double theta = angle * 2.0 * std::numbers::pi / steps;
    const double radius =
        (point.magnitude & kMagnitudeMask) / (static_cast<double>(kFullScale) * kProcessingGain);
    return PixelOf(static_cast<float>(radius * std::cos(theta)),
                   static_cast<float>(radius * std::sin(theta)), width);
}

}  // namespace korvalin
