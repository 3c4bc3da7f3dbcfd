/*
 * Turns position samples, read from the line or replayed from the ring, into two curves over a
 * moving time window. A step gets its sample, lets the window count it, adjusts the ranges, adds
 * the interval to the elapsed time, draws the segment and then serves a pending redraw. That order
 * matters: a new window's start is computed from the elapsed time before the sample, and the
 * drawing uses the point number the window has just assigned. The stages signal each other through
 * the rescale and redraw requests in the plot settings.
 */
#include "core/views/position/position_thread.h"

#include <optional>

#include "bvcmds.h"
#include "core/acquisition/acquisition_thread_creator.h"
#include "core/acquisition/line_access.h"
#include "core/electronics/position_sign.h"
#include "core/electronics/sync_check.h"
#include "core/plots/auto_range.h"

namespace korvalin {

namespace {

constexpr std::int32_t kPositionCapacity = PositionVelocityData::kCapacity;
constexpr float kReplayPace = 0.625f;  // 1.6 times the recorded speed

// The elapsed time the thread starts from.
float StartTime(const RingControl& ring, AcquisitionMode mode) {
    return mode == AcquisitionMode::Live ? ring.totalTime : ring.reviewTime;
}

// Used for the curves only; the axis texts get the ranges as they stand.
PositionRanges Drawable(const PositionRanges& ranges) {
    const CountRange position = Drawable(CountRange{ranges.positionMin, ranges.positionMax});
    const VelocityRange velocity = Drawable(VelocityRange{ranges.velocityMin, ranges.velocityMax});
    return {position.minimum, position.maximum, velocity.minimum, velocity.maximum};
}

}  // namespace

PositionThread::PositionThread(MainThreadHop& hop, const LineAccess& line, AcquisitionMode mode,
                               PositionPlotDisplay& display, RecoveryPrompt& prompt, Clock& clock)
    : AcquisitionThread(hop, line, mode, line.store.PositionVelocity().control, prompt, clock),
      data_(line.store.PositionVelocity()),
      plot_(line.store.Plot()),
      display_(display),
      window_(StartTime(line.store.PositionVelocity().control, mode),
              line.store.Plot().positionWindow) {
    const RingControl& ring = data_.control;
    if (mode_ == AcquisitionMode::Live) {
        sampleIndex_ = SlotOf(ring.fill.WriteIndex(), kPositionCapacity);
        slot_ = sampleIndex_;
        previousPosition_ =
            data_.position[static_cast<std::size_t>(PreviousSlot(slot_, kPositionCapacity))];
        ClearRxBuffer(port_);
    } else {
        slot_ = SlotOf(ring.reviewIndex, kPositionCapacity);
    }
    const PlotScale<PositionRanges>::Reading scale = plot_.position.Read();
    // Manual limits have to be copied now because MaintainRanges leaves them alone. Automatic ones
    // are set by the first replayed sample, through the rescale requested below.
    if (mode_ == AcquisitionMode::Replay && scale.manual) {
        replayRanges_ = scale.ranges;
    }
    display_.ShowTimeAxis(window_.Start(), window_.End());
    const PositionRanges& ranges = scale.ranges;
    display_.ShowPositionVelocityAxes(ranges.positionMin, ranges.positionMax, ranges.velocityMin,
                                      ranges.velocityMax);
    // Makes the first sample restart the automatic ranges and, live, start with velocity zero.
    plot_.position.RequestRescale();
}

AcquisitionThreadTable::Creator PositionThread::Creator(MainThreadHop& hop,
                                                        PositionPlotDisplay& display,
                                                        RecoveryPrompt& prompt, Clock& clock) {
    return CreatorOf<PositionThread>(hop, display, prompt, clock);
}

bool PositionThread::ReadSample() {
    ClearRxBuffer(port_);
    std::int32_t word = 0;
    // The position is read only after a successful sync, and the two together count as one result.
    // A failure leaves the ring slot untouched.
    if (!Counted(SyncCheck(port_, kPositionSyncAttempts) && ReadPosition(port_, &word) >= 0)) {
        return false;
    }
    // The sign is extended first, because the zero offset is subtracted from the signed position.
    data_.position[static_cast<std::size_t>(slot_)] =
        ExtendPositionSign(word, typeCode_) - flags_.zeroOffset;
    return true;
}

// Zero at the first sample of a run and after a rescale, so that a moved zero never shows as a
// spike. Two samples within the same millisecond tick have no interval to divide by; they keep
// the velocity before them rather than store an infinity.
float PositionThread::Velocity(std::int32_t position, float interval, bool rescale) {
    float velocity = previousVelocity_;
    if (rescale) {
        velocity = 0.0f;
    } else if (interval > 0.0f) {
        // The difference is taken in 64 bits since it can exceed int32: from -2,000,000,000 to
        // 2,000,000,000 is 4,000,000,000 counts. A move from 1000 to 1250 in 0.5 s gives 500
        // counts per second.
        const auto moved = static_cast<double>(std::int64_t{position} - previousPosition_);
        velocity = static_cast<float>(moved / double{interval});
    }
    // Updated in every case, also after a rescale or a zero interval, so that the next difference
    // spans one sample only.
    previousPosition_ = position;
    previousVelocity_ = velocity;
    return velocity;
}

// The accumulator is the elapsed time without this sample. Callers must add the interval to their
// total only afterwards, or a new window would start one interval late.
void PositionThread::AdvanceWindow(float interval, float accumulator, PositionWindow::Close close) {
    if (!window_.Advance(interval, accumulator, plot_.positionWindow, close)) {
        return;
    }
    // Start and end are captured as values because the window may have moved on by the time the
    // display runs this.
    HandOver([&display = display_, start = window_.Start(), end = window_.End()] {
        display.ClearPlotArea();
        display.ShowTimeAxis(start, end);
    });
    plot_.position.RequestRedraw();
}

void PositionThread::MaintainRanges(PositionRanges& ranges, bool manual, bool rescale,
                                    PositionPoint sample) {
    CountRange position{ranges.positionMin, ranges.positionMax};
    VelocityRange velocity{ranges.velocityMin, ranges.velocityMax};
    if (rescale) {
        // Growth noted before the restart no longer matters: the plot is cleared and the older
        // points are not drawn again. With manual limits the plot is cleared too, but the ranges
        // stay.
        rangeGrown_ = false;
        HandOver([&display = display_] { display.ClearPlotArea(); });
        plot_.position.RequestRedraw();
        if (!manual) {
            position = RangeAround(sample.position);
            velocity = RangeAround(sample.velocity);
        }
    } else if (!manual) {
        // Both calls are made before the test. Joined directly by ||, growth of the position would
        // skip the velocity, and its range would miss this sample.
        const bool positionGrew = GrowToHold(position, sample.position);
        const bool velocityGrew = GrowToHold(velocity, sample.velocity);
        if (positionGrew || velocityGrew) {
            rangeGrown_ = true;
            plot_.position.RequestRedraw();
        }
    }
    ranges = {position.minimum, position.maximum, velocity.minimum, velocity.maximum};
}

void PositionThread::PlotSample(PositionPoint sample, float interval, float elapsed,
                                const PositionRanges& ranges) {
    // Stores under the number Advance gave this sample, so the window must have counted it first;
    // otherwise the point before it would be overwritten.
    window_.Store(sample.position, sample.velocity, elapsed);
    // A window's first point starts its own segment: no line from the previous window.
    const PositionPoint previous = window_.Points() == 1 ? sample : plottedPrevious_;
    HandOver([&display = display_, sample, previous, elapsed, interval, start = window_.Start(),
              length = plot_.positionWindow.load(), drawn = Drawable(ranges),
              points = window_.Points()] {
        display.PlotPositionSegment(sample, previous, elapsed, interval, start, length, drawn,
                                    points);
    });
    plottedPrevious_ = sample;
}

bool PositionThread::HandleRedraw(const PositionRanges& ranges) {
    if (!plot_.position.TakeRedraw()) {
        return false;
    }
    const std::int32_t points = window_.Points();
    const bool showAxes = points >= 2;
    // With a single point there is no curve to repeat. The growth flag then stays set, so a later
    // redraw with two or more points still repaints the window.
    const bool redrawWindow = showAxes && rangeGrown_;
    if (redrawWindow) {
        rangeGrown_ = false;
    }
    // Only a redraw of the window needs its points so far.
    std::optional<PositionWindowCopy> copy;
    if (redrawWindow) {
        // Copied on this thread before the hand-over, while the window holds exactly these points.
        copy.emplace(window_);
    }
    // The lambda is mutable because Buffers() gives writable spans into the copy it owns, which
    // therefore lives as long as the drawing needs it.
    HandOver([&display = display_, showAxes, ranges, copy = std::move(copy),
              start = window_.Start(), length = plot_.positionWindow.load(),
              drawn = Drawable(ranges), points]() mutable {
        display.ClearPlotArea();
        if (showAxes) {
            display.ShowPositionVelocityAxes(ranges.positionMin, ranges.positionMax,
                                             ranges.velocityMin, ranges.velocityMax);
        }
        if (copy) {
            display.RedrawPositionWindow(copy->Buffers(), start, length, drawn, points);
        }
    });
    return redrawWindow;
}

void PositionThread::LiveStep() {
    // A failed read ends the step before any request is taken, so a pending rescale waits for the
    // next good sample.
    if (!ReadSample()) {
        return;
    }
    RingControl& ring = data_.control;
    const auto at = static_cast<std::size_t>(slot_);
    const float interval = timeBase_.NextInterval();
    // Taken once and passed on, so that one request zeroes the velocity and restarts the ranges at
    // the same sample.
    const bool rescale = plot_.position.TakeRescale();
    const PositionPoint sample{data_.position[at], Velocity(data_.position[at], interval, rescale)};
    data_.velocity[at] = sample.velocity;
    data_.interval[at] = interval;

    AdvanceWindow(interval, ring.totalTime, PositionWindow::Close::AtLength);
    const PlotScale<PositionRanges>::Reading scale = plot_.position.Read();
    // The ranges are changed in a local copy and offered back below; the manual flag comes from
    // the same reading, so the two belong together.
    PositionRanges ranges = scale.ranges;
    MaintainRanges(ranges, scale.manual, rescale, sample);
    if (!scale.manual) {
        plot_.position.OfferAutomatic(ranges);  // ignored if the user set ranges meanwhile
    }
    ring.totalTime = ring.totalTime + interval;
    PlotSample(sample, interval, ring.totalTime, ranges);
    if (HandleRedraw(ranges)) {
        ClearRxBuffer(port_);  // as after every redraw: a late answer is stale
    }
    // Counted last, when position, velocity and interval are all in the slot.
    sampleIndex_ = CountLiveSample(ring, sampleIndex_, kPositionCapacity);
    slot_ = sampleIndex_;
}

void PositionThread::ReplayStep() {
    RingControl& ring = data_.control;
    // A review window without samples stops at the first step.
    if (sampleIndex_ >= ring.reviewCount) {
        flags_.stopRequested = true;
        return;
    }
    const auto at = static_cast<std::size_t>(slot_);
    const float interval = data_.interval[at];
    const PositionPoint sample{data_.position[at], data_.velocity[at]};
    AdvanceWindow(interval, ring.reviewTime, PositionWindow::Close::PastLength);
    // A replay keeps its ranges to itself and offers none to the shared scale. The stored
    // velocities stay as recorded, even on a rescale.
    MaintainRanges(replayRanges_, plot_.position.IsManual(), plot_.position.TakeRescale(), sample);
    ++sampleIndex_;
    ring.reviewTime = ring.reviewTime + interval;
    PlotSample(sample, interval, ring.reviewTime, replayRanges_);
    if (plot_.position.RedrawPending()) {
        HandleRedraw(replayRanges_);  // the redraw stands in for the wait
    } else {
        // A recorded interval of 0.8 s is waited for 0.5 s.
        WaitSeconds(clock_, interval * kReplayPace, &flags_.stopRequested);
    }
    slot_ = NextSlot(slot_, kPositionCapacity);
    // Slot and review time are both kept in the ring, where the constructor of a later replay
    // picks them up.
    ring.reviewIndex = slot_;
}

void PositionThread::FinishRun() {
    PublishRunEnd(sampleIndex_);
}

}  // namespace korvalin
