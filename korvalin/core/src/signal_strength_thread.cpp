#include "korvalin/signal_strength_thread.h"

#include <algorithm>
#include <memory>

#include "bvcmds.h"
#include "korvalin/electronics_link.h"
#include "korvalin/position_sign.h"
#include "korvalin/sync_check.h"

namespace korvalin {

namespace {

constexpr std::int32_t kCapacity = SignalStrengthData::kCapacity;
constexpr std::uint16_t kXAdRegister = 0x300;
constexpr std::uint16_t kYAdRegister = 0x200;

}  // namespace

SignalStrengthThread::SignalStrengthThread(MainThreadHop& hop, ElectronicsLink& link,
                                           AcquisitionMode mode, StrengthPlotDisplay& display,
                                           RecoveryPrompt& prompt, Clock& clock)
    : WorkerThread(hop),
      data_(link.SignalStrength()),
      flags_(link.Flags()),
      plot_(link.Plot()),
      mode_(mode),
      port_(link.PortNumber()),
      typeCode_(link.TypeCode()),
      display_(display),
      prompt_(prompt),
      clock_(clock),
      timeBase_(clock) {
    display_.ClearPlotArea();
    const RingControl& ring = data_.control;
    if (mode_ == AcquisitionMode::Live) {
        sampleIndex_ = SlotOf(ring.writeIndex, kCapacity);
        slot_ = sampleIndex_;
        display_.ShowPositionAxis(plot_.strengthMin, plot_.strengthMax);
        ClearRxBuffer(port_);
    } else {
        slot_ = SlotOf(ring.reviewIndex, kCapacity);
        if (plot_.strengthManual) {
            replayRange_ = LinkRange();
            display_.ShowPositionAxis(replayRange_.minimum, replayRange_.maximum);
        }
    }
    plot_.strengthRescale = true;
}

AcquisitionThreadTable::Creator SignalStrengthThread::Creator(MainThreadHop& hop,
                                                              StrengthPlotDisplay& display,
                                                              RecoveryPrompt& prompt,
                                                              Clock& clock) {
    return [&hop, &display, &prompt, &clock](AcquisitionMode mode, ElectronicsLink& link) {
        return std::make_unique<SignalStrengthThread>(hop, link, mode, display, prompt, clock);
    };
}

void SignalStrengthThread::Execute() {
    StartRun();
    while (!flags_.stopRequested) {
        RunStep();
    }
}

void SignalStrengthThread::StartRun() {
    data_.control.running = true;
    flags_.busy = true;
    timeBase_.Start();
}

void SignalStrengthThread::RunStep() {
    if (mode_ == AcquisitionMode::Live) {
        LiveStep();
    } else {
        ReplayStep();
    }
}

std::int32_t SignalStrengthThread::SweepLength() const {
    return std::min<std::int32_t>(plot_.strengthSweepPoints, kLongestSweep);
}

CountRange SignalStrengthThread::LinkRange() const {
    return {plot_.strengthMin, plot_.strengthMax};
}

void SignalStrengthThread::CountFailure() {
    if (failures_.Fail()) {
        flags_.stopRequested = true;
    }
}

bool SignalStrengthThread::ReadSample() {
    std::uint16_t xAD = 0;
    std::uint16_t yAD = 0;
    std::int32_t word = 0;
    const auto synced = [this] {
        ClearRxBuffer(port_);
        return SyncCheck(port_);
    };
    const auto completed = [this](bool done) {
        if (done) {
            failures_.Succeed();
        } else {
            CountFailure();
        }
        return done;
    };
    if (!completed(synced() && ReadRegister(port_, kXAdRegister, &xAD) >= 0) ||
        !completed(synced() && ReadRegister(port_, kYAdRegister, &yAD) >= 0) ||
        !completed(synced() && ReadPosition(port_, &word) >= 0)) {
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

void SignalStrengthThread::MaintainRange(CountRange& range, std::int32_t position) {
    const bool manual = plot_.strengthManual;
    if (plot_.strengthRescale) {
        rangeGrown_ = false;
        Synchronize([this] { display_.ClearPlotArea(); });
        plot_.strengthRedraw = true;
        plot_.strengthRescale = false;
        if (!manual) {
            range = RangeAround(position);
        }
    } else if (!manual && GrowToHold(range, position)) {
        rangeGrown_ = true;
        plot_.strengthRedraw = true;
    }
}

bool SignalStrengthThread::HandleRedraw(const CountRange& range, std::int32_t stored) {
    if (!plot_.strengthRedraw) {
        return false;
    }
    plot_.strengthRedraw = false;
    const bool redrawSweep = rangeGrown_;
    rangeGrown_ = false;
    const std::int32_t count = std::max(0, std::min(stored, SweepLength()));
    const CountRange drawn = Drawable(range);
    Synchronize([&] {
        display_.ShowPositionAxis(range.minimum, range.maximum);
        if (redrawSweep) {
            display_.ClearPlotArea();
            display_.RedrawStrengthSweep(sweepPositions_, sweepHeights_, drawn.maximum,
                                         drawn.minimum, count);
        }
    });
    return redrawSweep;
}

void SignalStrengthThread::PlotSample(const CountRange& range, float elapsed) {
    const auto at = static_cast<std::size_t>(slot_);
    const std::int32_t position = data_.position[at];
    const std::int32_t xAD = data_.xAD[at];
    const std::int32_t yAD = data_.yAD[at];
    const CountRange drawn = Drawable(range);
    const auto entry = static_cast<std::size_t>(sweepCount_);
    sweepPositions_[entry] = position;
    std::int32_t height = 0;
    Synchronize([&] {
        height =
            display_.PlotStrengthPoint(position, xAD, yAD, elapsed, drawn.maximum, drawn.minimum);
    });
    sweepHeights_[entry] = height;
}

void SignalStrengthThread::LiveStep() {
    if (!ReadSample()) {
        return;
    }
    if (++sweepCount_ > SweepLength()) {
        plot_.strengthRescale = true;
        sweepCount_ = 0;
    }
    CountRange range = LinkRange();
    MaintainRange(range, data_.position[static_cast<std::size_t>(slot_)]);
    if (!plot_.strengthManual) {
        plot_.strengthMin = range.minimum;
        plot_.strengthMax = range.maximum;
    }
    // The current sample is counted but not yet stored: the redraw ends before its entry,
    // which still holds a point of an earlier sweep.
    if (HandleRedraw(range, sweepCount_ - 1)) {
        ClearRxBuffer(port_);  // the redraw took time; what arrived meanwhile is stale
    }

    RingControl& ring = data_.control;
    const float interval = timeBase_.NextInterval();
    data_.interval[static_cast<std::size_t>(slot_)] = interval;
    ring.totalTime = ring.totalTime + interval;
    PlotSample(range, ring.totalTime);
    sampleIndex_ = CountLiveSample(ring, sampleIndex_, kCapacity);
    slot_ = sampleIndex_;
    ring.writeIndex = sampleIndex_;
}

void SignalStrengthThread::ReplayStep() {
    RingControl& ring = data_.control;
    if (ring.reviewCount <= sampleIndex_) {
        ring.reviewCount = 0;
        flags_.stopRequested = true;
        return;
    }
    if (sweepCount_ > SweepLength()) {
        plot_.strengthRescale = true;
        sweepCount_ = 0;
    }
    const auto at = static_cast<std::size_t>(slot_);
    MaintainRange(replayRange_, data_.position[at]);
    const float interval = data_.interval[at];
    if (plot_.strengthRedraw) {
        HandleRedraw(replayRange_, sweepCount_);  // the redraw stands in for the wait
    } else {
        WaitSeconds(clock_, interval, &flags_.stopRequested);
    }
    ++sweepCount_;
    ++sampleIndex_;
    ring.reviewTime = ring.reviewTime + interval;
    PlotSample(replayRange_, ring.reviewTime);
    slot_ = NextSlot(slot_, kCapacity);
    ring.reviewIndex = slot_;
}

void SignalStrengthThread::EndRun() {
    RingControl& ring = data_.control;
    flags_.busy = false;
    ring.running = false;
    flags_.stopRequested = false;
    if (mode_ == AcquisitionMode::Live) {
        ring.writeIndex = sampleIndex_;
        ring.reviewIndex = sampleIndex_ - 1;
    } else {
        ring.reviewCount = std::max(0, ring.reviewCount - sampleIndex_);
    }
    // Unlike the other views, one failed transaction at the end is enough to offer recovery.
    if (failures_.Count() > 0) {
        prompt_.RecoverCommunication();
    }
}

}  // namespace korvalin
