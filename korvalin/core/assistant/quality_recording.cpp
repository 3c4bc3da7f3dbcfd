#include "core/assistant/quality_recording.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <numbers>

#include "core/acquisition/ring_control.h"
#include "core/electronics/signed_ad.h"

namespace korvalin {
namespace {

constexpr double kFullScaleUnits = 512.0;  // A/D units in 100 % of full scale

// Every sector of the turn around the fitted centre holds a point.
bool CoversTheTurn(std::span<const SignalPoint> points, const SignalQuality& quality) {
    const double centreX = quality.offsetXPercent / 100.0 * kFullScaleUnits;
    const double centreY = quality.offsetYPercent / 100.0 * kFullScaleUnits;
    const double sector = 2.0 * std::numbers::pi / QualityRecording::kTurnSectors;
    std::bitset<QualityRecording::kTurnSectors> seen;
    for (const SignalPoint& point : points) {
        const double angle = std::atan2(static_cast<double>(SignedAd(point.preY)) - centreY,
                                        static_cast<double>(SignedAd(point.preX)) - centreX);
        const auto at = static_cast<int>(std::floor((angle + std::numbers::pi) / sector));
        seen.set(static_cast<std::size_t>(std::clamp(at, 0, QualityRecording::kTurnSectors - 1)));
    }
    return seen.all();
}

}  // namespace

void QualityRecording::Add(const EncoderSignalData& data, std::span<const std::int32_t> slots) {
    for (const std::int32_t index : slots) {
        const auto slot = static_cast<std::size_t>(SlotOf(index, EncoderSignalData::kCapacity));
        Add(SignalPoint{data.preX[slot], data.preY[slot], data.magnitude[slot], data.angle[slot]});
    }
}

void QualityRecording::Add(const SignalPoint& point) {
    ++pointCount_;
    if (figure_.size() < kFigurePoints) {
        figure_.push_back(point);
    } else {
        figure_[figureNext_] = point;
        figureNext_ = (figureNext_ + 1) % kFigurePoints;
    }
    // Once the readings are full the figure still follows the head, but no more fits are made.
    if (readings_.size() >= kMaxReadings) {
        return;
    }
    pending_.push_back(point);
    if (pending_.size() < kPointsPerReading) {
        return;
    }
    if (const std::optional<SignalQuality> quality = SignalQualityOf(pending_)) {
        if (quality->departure <= kMaxDeparture && CoversTheTurn(pending_, *quality)) {
            readings_.push_back(*quality);
        } else {
            ++leftOutFits_;
        }
    }
    pending_.clear();
}

void QualityRecording::Clear() {
    pending_.clear();
    figure_.clear();
    figureNext_ = 0;
    readings_.clear();
    pointCount_ = 0;
    leftOutFits_ = 0;
}

std::vector<SignalPoint> QualityRecording::FigurePoints() const {
    const auto oldest = figure_.begin() + static_cast<std::ptrdiff_t>(figureNext_);
    std::vector<SignalPoint> points(oldest, figure_.end());
    points.insert(points.end(), figure_.begin(), oldest);
    return points;
}

}  // namespace korvalin
