/*
 * Plots signal strength against position in sweeps of limited length, from samples read off the
 * line or replayed from the ring. Each sample gets an entry in the sweep; when the sweep is full,
 * the count restarts and a rescale clears the plot. Positions are stored on the acquisition thread
 * and copied for a redraw, whereas heights are written and read only inside the calls handed to
 * the display, which is why they need no copy.
 */
#include "core/views/signal_strength/signal_strength_thread.h"

#include <algorithm>
#include <vector>

#include "bvcmds.h"
#include "core/acquisition/acquisition_thread_creator.h"
#include "core/acquisition/line_access.h"
#include "core/electronics/ad_registers.h"
#include "core/electronics/position_sign.h"
#include "core/electronics/sync_check.h"

namespace korvalin {

namespace {

constexpr std::int32_t kStrengthCapacity = SignalStrengthData::kCapacity;

}  // namespace

SignalStrengthThread::SignalStrengthThread(MainThreadHop& hop, const LineAccess& line,
                                           AcquisitionMode mode, StrengthPlotDisplay& display,
                                           RecoveryPrompt& prompt, Clock& clock)
    : AcquisitionThread(hop, line, mode, line.store.SignalStrength().control, prompt, clock),
      data_(line.store.SignalStrength()),
      plot_(line.store.Plot()),
      display_(display) {
    display_.ClearPlotArea();
    const RingControl& ring = data_.control;
    const PlotScale<CountRange>::Reading scale = plot_.strength.Read();
    if (mode_ == AcquisitionMode::Live) {
        sampleIndex_ = SlotOf(ring.fill.WriteIndex(), kStrengthCapacity);
        slot_ = sampleIndex_;
        display_.ShowPositionAxis(scale.ranges.minimum, scale.ranges.maximum);
        ClearRxBuffer(port_);
    } else {
        slot_ = SlotOf(ring.reviewIndex, kStrengthCapacity);
        // Without a manual range a replay has no axis to show yet. The first step's rescale sets
        // the range and requests the redraw that shows it.
        if (scale.manual) {
            replayRange_ = scale.ranges;
            display_.ShowPositionAxis(replayRange_.minimum, replayRange_.maximum);
        }
    }
    plot_.strength.RequestRescale();
}

AcquisitionThreadTable::Creator SignalStrengthThread::Creator(MainThreadHop& hop,
                                                              StrengthPlotDisplay& display,
                                                              RecoveryPrompt& prompt,
                                                              Clock& clock) {
    return CreatorOf<SignalStrengthThread>(hop, display, prompt, clock);
}

std::int32_t SignalStrengthThread::SweepLength() const {
    // The cap bounds the entries used in the sweep buffers, whatever length is set.
    return std::min<std::int32_t>(plot_.strengthSweepPoints, kLongestSweep);
}

bool SignalStrengthThread::ReadSample() {
    std::uint16_t xAD = 0;
    std::uint16_t yAD = 0;
    std::int32_t word = 0;
    // Run before each of the three reads, so that every answer is read from an emptied buffer
    // after a fresh sync.
    const auto synced = [this] {
        ClearRxBuffer(port_);
        return SyncCheck(port_);
    };
    // Each read is counted by itself, and the first failure skips the rest.
    if (!Counted(synced() && ReadRegister(port_, kXAdRegister, &xAD) >= 0) ||
        !Counted(synced() && ReadRegister(port_, kYAdRegister, &yAD) >= 0) ||
        !Counted(synced() && ReadPosition(port_, &word) >= 0)) {
        return false;
    }
    // Stored only once complete, so that a failed step leaves the slot (after a wrap: the
    // oldest sample) as it was.
    const auto at = static_cast<std::size_t>(slot_);
    data_.xAD[at] = xAD;
    data_.yAD[at] = yAD;
    data_.position[at] = ExtendPositionSign(word, typeCode_) - flags_.zeroOffset;
    return true;
}

void SignalStrengthThread::MaintainRange(CountRange& range, bool manual, std::int32_t position) {
    if (plot_.strength.TakeRescale()) {
        // With the flag cleared, the redraw requested here shows the axis but does not bring back
        // the points of the old range.
        rangeGrown_ = false;
        HandOver([&display = display_] { display.ClearPlotArea(); });
        plot_.strength.RequestRedraw();
        if (!manual) {
            range = RangeAround(position);
        }
    } else if (!manual && GrowToHold(range, position)) {
        // Points already drawn were placed in the smaller range, so the whole sweep has to be
        // drawn again. A manual range never gets here.
        rangeGrown_ = true;
        plot_.strength.RequestRedraw();
    }
}

bool SignalStrengthThread::HandleRedraw(const CountRange& range, std::int32_t stored) {
    if (!plot_.strength.TakeRedraw()) {
        return false;
    }
    const bool redrawSweep = rangeGrown_;
    rangeGrown_ = false;
    // The live caller passes -1 when a sweep has just restarted, which becomes 0. The upper limit
    // also holds when the sweep length was shortened during the sweep.
    const std::int32_t count = std::max(0, std::min(stored, SweepLength()));
    // The sweep so far, entries 0 .. count, as the plot redraws it while the thread goes on.
    std::vector<std::int32_t> positions;
    if (redrawSweep) {
        // The end is exclusive, hence the extra one: a count of 5 copies the six entries 0 to 5.
        positions.assign(sweepPositions_.begin(), sweepPositions_.begin() + count + 1);
    }
    // The heights are read when this runs, after the calls that filled them; the positions travel
    // along as a copy because this thread goes on writing the originals.
    HandOver([this, range, drawn = Drawable(range), redrawSweep, count,
              positions = std::move(positions)] {
        display_.ShowPositionAxis(range.minimum, range.maximum);
        if (redrawSweep) {
            display_.ClearPlotArea();
            display_.RedrawStrengthSweep(positions, sweepHeights_, drawn.maximum, drawn.minimum,
                                         count);
        }
    });
    return redrawSweep;
}

void SignalStrengthThread::PlotSample(const CountRange& range, float elapsed) {
    const auto at = static_cast<std::size_t>(slot_);
    const std::int32_t position = data_.position[at];
    const auto entry = static_cast<std::size_t>(sweepCount_);
    sweepPositions_[entry] = position;
    // The display returns the height it drew at, and it is kept for later redraws. The entry is
    // captured as a value since the sweep count moves on meanwhile.
    HandOver([this, entry, position, xAD = data_.xAD[at], yAD = data_.yAD[at], elapsed,
              drawn = Drawable(range)] {
        sweepHeights_[entry] =
            display_.PlotStrengthPoint(position, xAD, yAD, elapsed, drawn.maximum, drawn.minimum);
    });
}

void SignalStrengthThread::LiveStep() {
    if (!ReadSample()) {
        return;
    }
    // With a sweep length of 100, the sample after entry 100 becomes entry 0 and starts a new
    // sweep. The rescale is requested before MaintainRange so that it takes effect with this very
    // sample.
    if (++sweepCount_ > SweepLength()) {
        plot_.strength.RequestRescale();
        sweepCount_ = 0;
    }
    const PlotScale<CountRange>::Reading scale = plot_.strength.Read();
    CountRange range = scale.ranges;
    MaintainRange(range, scale.manual, data_.position[static_cast<std::size_t>(slot_)]);
    if (!scale.manual) {
        plot_.strength.OfferAutomatic(range);  // ignored if the user set a range meanwhile
    }
    // The current sample is counted but not yet stored: the redraw ends before its entry,
    // which still holds a point of an earlier sweep.
    if (HandleRedraw(range, sweepCount_ - 1)) {
        ClearRxBuffer(port_);  // as after every redraw: a late answer is stale
    }

    RingControl& ring = data_.control;
    const float interval = timeBase_.NextInterval();
    data_.interval[static_cast<std::size_t>(slot_)] = interval;
    ring.totalTime = ring.totalTime + interval;
    // Drawn after the redraw, which may clear the plot and would wipe out the new point.
    PlotSample(range, ring.totalTime);
    sampleIndex_ = CountLiveSample(ring, sampleIndex_, kStrengthCapacity);
    slot_ = sampleIndex_;
}

void SignalStrengthThread::ReplayStep() {
    RingControl& ring = data_.control;
    if (ring.reviewCount <= sampleIndex_) {
        EndReplay();
        return;
    }
    // Tested before the count is raised, unlike live: after a restart the first replayed sample
    // gets entry 1, and a sweep ends one entry past its length.
    if (sweepCount_ > SweepLength()) {
        plot_.strength.RequestRescale();
        sweepCount_ = 0;
    }
    const auto at = static_cast<std::size_t>(slot_);
    MaintainRange(replayRange_, plot_.strength.IsManual(), data_.position[at]);
    const float interval = data_.interval[at];
    if (plot_.strength.RedrawPending()) {
        // The count is not yet raised for this sample, so it still names the last stored entry and
        // needs no correction.
        HandleRedraw(replayRange_, sweepCount_);  // the redraw stands in for the wait
    } else {
        WaitSeconds(clock_, interval, &flags_.stopRequested);
    }
    ++sweepCount_;
    ++sampleIndex_;
    ring.reviewTime = ring.reviewTime + interval;
    // Uses the slot and the entry just counted, so the slot may move on only afterwards.
    PlotSample(replayRange_, ring.reviewTime);
    slot_ = NextSlot(slot_, kStrengthCapacity);
    ring.reviewIndex = slot_;
}

void SignalStrengthThread::FinishRun() {
    // Live this is the slot for the next sample, in a replay the number of samples shown.
    PublishRunEnd(sampleIndex_);
}

}  // namespace korvalin
