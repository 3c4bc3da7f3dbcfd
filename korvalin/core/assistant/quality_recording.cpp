#include "core/assistant/quality_recording.h"

#include "core/acquisition/ring_control.h"

namespace korvalin {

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
        if (quality->departure <= kMaxDeparture) {
            readings_.push_back(*quality);
        } else {
            ++unsteadyFits_;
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
    unsteadyFits_ = 0;
}

std::vector<SignalPoint> QualityRecording::FigurePoints() const {
    const auto oldest = figure_.begin() + static_cast<std::ptrdiff_t>(figureNext_);
    std::vector<SignalPoint> points(oldest, figure_.end());
    points.insert(points.end(), figure_.begin(), oldest);
    return points;
}

}  // namespace korvalin
