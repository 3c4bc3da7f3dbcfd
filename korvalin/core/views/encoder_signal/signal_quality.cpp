#include "core/views/encoder_signal/signal_quality.h"

#include <vector>

#include "core/electronics/signed_ad.h"
#include "core/text/number_format.h"
#include "core/views/encoder_signal/ellipse_fit.h"

namespace korvalin {
namespace {

constexpr double kAdFullScale = 512.0;
constexpr double kPercent = 100.0;
constexpr int kPrecision = 6;
constexpr int kPercentDecimals = 1;
constexpr int kRatioDecimals = 3;
constexpr int kDegreeDecimals = 1;

}  // namespace

std::optional<SignalQuality> SignalQualityOf(std::span<const SignalPoint> points) {
    std::vector<FitPoint> signals;
    signals.reserve(points.size());
    for (const SignalPoint& point : points) {
        signals.push_back(
            {static_cast<double>(SignedAd(point.preX)), static_cast<double>(SignedAd(point.preY))});
    }
    const std::optional<EllipseFit> fit = FitEllipse(signals);
    if (!fit) {
        return std::nullopt;
    }
    return SignalQuality{fit->centreX / kAdFullScale * kPercent,
                         fit->centreY / kAdFullScale * kPercent, fit->amplitudeRatio,
                         fit->phaseErrorDegrees, fit->departure};
}

std::string SignalQualityText(const std::optional<SignalQuality>& quality) {
    if (!quality) {
        return {};
    }
    return "X offset " + FormatFixed(quality->offsetXPercent, kPrecision, kPercentDecimals) +
           " %   Y offset " + FormatFixed(quality->offsetYPercent, kPrecision, kPercentDecimals) +
           " %   Y/X amplitude " +
           FormatFixed(quality->amplitudeRatio, kPrecision, kRatioDecimals) + "   Phase error " +
           FormatFixed(quality->phaseErrorDegrees, kPrecision, kDegreeDecimals) + "\u00B0";
}

}  // namespace korvalin
