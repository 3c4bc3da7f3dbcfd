#pragma once
// The signal quality along the travel: the encoder signal points as the Lissajous thread stores
// them, one ellipse fit (SignalQualityOf) for every kPointsPerReading points, and the last points
// for the figure.
//
//   QualityRecording recording;
//   recording.Add(store.EncoderSignal(), slots);   // slots behind the ring's write index
//   SurveySignalQuality(recording.Readings(), profile);

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/acquisition/data_sets.h"
#include "core/views/encoder_signal/signal_plot_display.h"
#include "core/views/encoder_signal/signal_quality.h"

namespace korvalin {

class QualityRecording {
  public:
    // About a third of a second of points at 38400 baud: several signal periods while the head
    // moves, short enough to see a change along the travel.
    static constexpr std::size_t kPointsPerReading = 128;
    // The points the figure shows: the Lissajous view's default length.
    static constexpr std::size_t kFigurePoints = 2000;
    // Beyond this many readings (about nine hours of points) no more fits are made; the figure
    // still follows the newest points.
    static constexpr std::size_t kMaxReadings = 100000;
    // Points further off their ellipse than this (EllipseFit::departure) were not taken on one
    // ellipse: the strength changed under them, at a weak stretch or its edge. Their fit would
    // blame the offsets and the phase for what is the strength survey's finding, so they give no
    // reading. Noise of a few A/D units stays far below it.
    static constexpr double kMaxDeparture = 0.05;
    // Points on part of the ellipse only (a head so slow that a reading sees less than a signal
    // period) pin down no offset or phase: seen from the fitted centre, a reading's points must
    // fall in every one of this many equal sectors of the turn.
    static constexpr int kTurnSectors = 8;

    // The points of `slots`, in order; any index names a slot, as SlotOf maps it.
    void Add(const EncoderSignalData& data, std::span<const std::int32_t> slots);
    void Add(const SignalPoint& point);
    void Clear();

    // One per kPointsPerReading points that fitted an ellipse they lie on all round; points that
    // fit none (the head standing still), lie off theirs or cover part of it give no reading.
    std::span<const SignalQuality> Readings() const { return readings_; }
    // The newest points, oldest first, at most kFigurePoints.
    std::vector<SignalPoint> FigurePoints() const;
    std::size_t PointCount() const { return pointCount_; }
    // The fits left out because their points lay off the ellipse or covered part of it.
    std::size_t LeftOutFits() const { return leftOutFits_; }

  private:
    std::vector<SignalPoint> pending_;
    // A ring of the newest points: once full, figureNext_ is the oldest, the next to go.
    std::vector<SignalPoint> figure_;
    std::size_t figureNext_ = 0;
    std::vector<SignalQuality> readings_;
    std::size_t pointCount_ = 0;
    std::size_t leftOutFits_ = 0;
};

}  // namespace korvalin
