#include "core/assistant/quality_recording.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

namespace korvalin {
namespace {

constexpr double kQualityFullScale = 512.0;  // A/D units in 100 %

// The stream word of a signed reading: 10-bit two's complement.
std::int16_t QualityAdWord(double signedReading) {
    return static_cast<std::int16_t>(static_cast<std::int32_t>(std::lround(signedReading)) & 0x3FF);
}

// Point `i` of a circle of radius 300 centred `offsetXPercent` to the right, 40 points a turn.
SignalPoint CirclePoint(std::size_t i, double offsetXPercent) {
    const double t = 2.0 * std::numbers::pi * static_cast<double>(i) / 40.0;
    return {QualityAdWord(offsetXPercent / 100.0 * kQualityFullScale + 300.0 * std::cos(t)),
            QualityAdWord(300.0 * std::sin(t)), static_cast<std::int16_t>(i % 1000),
            static_cast<std::int16_t>(i % 7)};
}

// The slots behind a wrapped write index: from `first` to the end of the ring, on from slot 0.
std::vector<std::int32_t> SlotsFrom(std::int32_t first, std::int32_t count) {
    std::vector<std::int32_t> slots;
    for (std::int32_t i = 0; i < count; ++i) {
        slots.push_back((first + i) % EncoderSignalData::kCapacity);
    }
    return slots;
}

// Two readings and a part of a third from slots that run over the end of the ring: the fit sees
// the points of the four columns in slot order, and the figure keeps every one of them.
TEST(QualityRecordingTest, ReadingsAndFigureComeFromTheSlotsAcrossTheWrap) {
    auto data = std::make_unique<EncoderSignalData>();
    const std::vector<std::int32_t> slots = SlotsFrom(EncoderSignalData::kCapacity - 100, 300);
    std::vector<SignalPoint> expected;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const SignalPoint point = CirclePoint(i, 10.0);
        const auto slot = static_cast<std::size_t>(slots[i]);
        data->preX[slot] = point.preX;
        data->preY[slot] = point.preY;
        data->magnitude[slot] = point.magnitude;
        data->angle[slot] = point.angle;
        expected.push_back(point);
    }

    QualityRecording recording;
    recording.Add(*data, slots);

    EXPECT_EQ(recording.PointCount(), 300u);
    EXPECT_EQ(recording.FigurePoints(), expected);
    ASSERT_EQ(recording.Readings().size(), 2u);
    for (const SignalQuality& reading : recording.Readings()) {
        EXPECT_NEAR(reading.offsetXPercent, 10.0, 0.5);
        EXPECT_NEAR(reading.offsetYPercent, 0.0, 0.5);
        EXPECT_NEAR(reading.amplitudeRatio, 1.0, 0.01);
        EXPECT_NEAR(reading.phaseErrorDegrees, 0.0, 0.5);
    }

    recording.Clear();
    EXPECT_EQ(recording.PointCount(), 0u);
    EXPECT_TRUE(recording.FigurePoints().empty());
    EXPECT_TRUE(recording.Readings().empty());
}

// The head standing still draws one dot: its points fit no ellipse and give no reading, and the
// points after it are judged on their own.
TEST(QualityRecordingTest, PointsThatFitNoEllipseGiveNoReading) {
    QualityRecording recording;
    for (std::size_t i = 0; i < QualityRecording::kPointsPerReading; ++i) {
        recording.Add(CirclePoint(0, 0.0));
    }
    EXPECT_TRUE(recording.Readings().empty());
    for (std::size_t i = 0; i < QualityRecording::kPointsPerReading; ++i) {
        recording.Add(CirclePoint(i, -4.0));
    }
    ASSERT_EQ(recording.Readings().size(), 1u);
    EXPECT_NEAR(recording.Readings()[0].offsetXPercent, -4.0, 0.5);
}

// A reading whose points the head took at two strengths (the edge of a weak stretch) would blame
// offsets and phase for the change: it is left out and counted, and the next steady one counts.
TEST(QualityRecordingTest, ReadingsOffTheirEllipseAreLeftOut) {
    QualityRecording recording;
    const std::size_t half = QualityRecording::kPointsPerReading / 2;
    for (std::size_t i = 0; i < QualityRecording::kPointsPerReading; ++i) {
        SignalPoint point = CirclePoint(i, 0.0);
        if (i >= half) {
            const double t = 2.0 * std::numbers::pi * static_cast<double>(i) / 40.0;
            point.preX = QualityAdWord(0.3 * 300.0 * std::cos(t));
            point.preY = QualityAdWord(0.3 * 300.0 * std::sin(t));
        }
        recording.Add(point);
    }
    EXPECT_TRUE(recording.Readings().empty());
    EXPECT_EQ(recording.LeftOutFits(), 1u);
    for (std::size_t i = 0; i < QualityRecording::kPointsPerReading; ++i) {
        recording.Add(CirclePoint(i, 2.0));
    }
    ASSERT_EQ(recording.Readings().size(), 1u);
    EXPECT_NEAR(recording.Readings()[0].offsetXPercent, 2.0, 0.5);
    recording.Clear();
    EXPECT_EQ(recording.LeftOutFits(), 0u);
}

// A head so slow that a reading's points draw a third of the turn: an arc fits many ellipses, so
// it gives no reading; the whole turn does.
TEST(QualityRecordingTest, ReadingsOnPartOfTheTurnAreLeftOut) {
    QualityRecording recording;
    for (std::size_t i = 0; i < QualityRecording::kPointsPerReading; ++i) {
        const double t = 2.0 * std::numbers::pi / 3.0 * static_cast<double>(i) /
                         static_cast<double>(QualityRecording::kPointsPerReading);
        recording.Add(SignalPoint{QualityAdWord(300.0 * std::cos(t)),
                                  QualityAdWord(290.0 * std::sin(t)), 0, 0});
    }
    EXPECT_TRUE(recording.Readings().empty());
    EXPECT_EQ(recording.LeftOutFits(), 1u);
    for (std::size_t i = 0; i < QualityRecording::kPointsPerReading; ++i) {
        recording.Add(CirclePoint(i, 0.0));
    }
    EXPECT_EQ(recording.Readings().size(), 1u);
}

// The figure holds the newest points, oldest first; once the readings are full, later points
// still reach the figure but add no reading.
TEST(QualityRecordingTest, FigureAndReadingsStayBounded) {
    // One turn of the circle, worked out once: the recording sees millions of points.
    std::vector<SignalPoint> turn;
    for (std::size_t i = 0; i < 40; ++i) {
        turn.push_back(CirclePoint(i, 0.0));
    }
    QualityRecording recording;
    const std::size_t total =
        QualityRecording::kMaxReadings * QualityRecording::kPointsPerReading + 500;
    for (std::size_t i = 0; i < total; ++i) {
        SignalPoint point = turn[i % turn.size()];
        point.magnitude = static_cast<std::int16_t>(i % 1000);  // tells the points apart
        recording.Add(point);
    }
    EXPECT_EQ(recording.PointCount(), total);
    EXPECT_EQ(recording.Readings().size(), QualityRecording::kMaxReadings);
    const std::vector<SignalPoint> figure = recording.FigurePoints();
    ASSERT_EQ(figure.size(), QualityRecording::kFigurePoints);
    const std::size_t oldest = total - QualityRecording::kFigurePoints;
    for (std::size_t i = 0; i < figure.size(); ++i) {
        ASSERT_EQ(figure[i].magnitude, static_cast<std::int16_t>((oldest + i) % 1000)) << i;
        ASSERT_EQ(figure[i].preX, turn[(oldest + i) % turn.size()].preX) << i;
    }
}

}  // namespace
}  // namespace korvalin
