/*
 * Maps one sample to pixels with two independent, stateless functions: StrengthHeight turns the
 * A/D pair into a height and StrengthX turns the position into a column.
 */
#include "core/views/signal_strength/strength_plot_pixels.h"

#include <algorithm>
#include <cmath>

#include "core/electronics/signed_ad.h"
#include "core/plots/plot_pixel.h"

namespace korvalin {
namespace {

constexpr float kPercentPerUnit = 0.1953125f;  // 100 / 512
constexpr float kFullPercent = 100.0f;
constexpr double kPercentToFraction = 0.01;

}  // namespace

std::int32_t StrengthHeight(std::int32_t xAD, std::int32_t yAD, std::int32_t boxHeight) {
    const auto magnitude = static_cast<float>(SignalMagnitude(xAD, yAD));
    // A magnitude of 256 is 50 percent; in a box 200 high that scales to 10000 and ends as height
    // 100.
    const float percent = std::min(magnitude * kPercentPerUnit, kFullPercent);
    const auto scaled = static_cast<float>(static_cast<double>(boxHeight) * percent);
    // 0 ... H; only a box near the int32 limit could round past it.
    return PixelCoordinate(std::floor(static_cast<double>(scaled) * kPercentToFraction))
        .value_or(0);
}

std::optional<std::int32_t> StrengthX(std::int32_t position, std::int32_t minimum,
                                      std::int32_t maximum, std::int32_t boxWidth) {
    // Widened before subtracting, since two int32 positions can lie further apart than an int32
    // holds.
    const std::int64_t span = static_cast<std::int64_t>(maximum) - minimum;
    // Tested before the division below, which an empty range would turn into infinity or NaN.
    if (span == 0) {
        return std::nullopt;
    }
    const std::int64_t offset = static_cast<std::int64_t>(position) - minimum;
    return PixelCoordinate(static_cast<double>(offset) / static_cast<double>(span) *
                           static_cast<double>(boxWidth));
}

}  // namespace korvalin
