/*
 * Runs one sample per step, from the line into the status ring when live, or from the ring at its
 * recorded pace in a replay. Both paths copy the current slot and hand it to DisplayStep on the
 * main thread, which keeps the averaging state. The constructor takes the starting slot from the
 * ring, the steps advance it, and FinishRun writes the final count back for the mode that ran.
 */
#include "core/views/status/main_thread.h"

#include "bvcmds.h"
#include "core/acquisition/line_access.h"
#include "core/electronics/ad_registers.h"
#include "core/electronics/position_sign.h"
#include "core/electronics/signed_ad.h"
#include "core/electronics/sync_check.h"

namespace korvalin {

namespace {

constexpr std::int32_t kStatusCapacity = SetupStatusData::kCapacity;
// A magnitude average covers this many samples.
constexpr std::int32_t kAveragedSamples = 4;

std::size_t At(std::int32_t slot) {
    return static_cast<std::size_t>(slot);
}

}  // namespace

MainThread::MainThread(const LineAccess& line, AcquisitionMode mode, MainThreadHop& hop,
                       StatusDisplay& display, RecoveryPrompt& recovery, Clock& clock)
    : AcquisitionThread(hop, line, mode, line.store.SetupStatus().control, recovery, clock),
      data_(line.store.SetupStatus()),
      display_(display) {
    if (mode_ == AcquisitionMode::Live) {
        ClearRxBuffer(port_);
        slot_ = SlotOf(ring_.fill.WriteIndex(), kStatusCapacity);
        // Live, this is a ring index and not a count: it starts equal to the slot and the two move
        // together after each sample.
        remaining_ = slot_;
    } else {
        slot_ = SlotOf(ring_.reviewIndex, kStatusCapacity);
        remaining_ = ring_.reviewCount;
    }
}

void MainThread::LiveStep() {
    // Read into locals first, so a failure halfway leaves the ring slot and the total time
    // untouched.
    std::int32_t status = 0;
    std::int32_t xAD = 0;
    std::int32_t yAD = 0;
    std::int32_t position = 0;
    if (!ReadSample(status, xAD, yAD, position)) {
        return;  // the slot is written again by the next complete sample
    }
    const float interval = timeBase_.NextInterval();
    data_.status[At(slot_)] = status;
    data_.xAD[At(slot_)] = xAD;
    data_.yAD[At(slot_)] = yAD;
    data_.position[At(slot_)] = position;
    data_.interval[At(slot_)] = interval;
    // Added before the hand-over, so the time shown includes the interval of this sample.
    ring_.totalTime = ring_.totalTime + interval;
    HandOverDisplayStep(ring_.totalTime);
    remaining_ = CountLiveSample(ring_, remaining_, kStatusCapacity);
    slot_ = remaining_;
}

bool MainThread::ReadSample(std::int32_t& status, std::int32_t& xAD, std::int32_t& yAD,
                            std::int32_t& position) {
    // The reads run in a fixed order, each with an emptied buffer and its own sync check. The
    // first failure abandons the whole sample, so values from different attempts are never mixed.
    for (int read = 0; read < 4; ++read) {
        ClearRxBuffer(port_);
        if (!SyncCheck(port_)) {
            Counted(false);  // a good sync alone does not clear earlier failures
            return false;
        }
        std::uint16_t value = 0;
        std::int32_t word = 0;
        switch (read) {
            case 0:
                status = ReadStatus(port_);
                // The status word and the error share one return value: negative means failure.
                if (!Counted(status >= 0))
                    return false;
                break;
            case 1:
                if (!Counted(ReadRegister(port_, kXAdRegister, &value) >= 0))
                    return false;
                // Stored as the raw register value, 0 to 65535, without sign extension.
                xAD = value;
                break;
            case 2:
                if (!Counted(ReadRegister(port_, kYAdRegister, &value) >= 0))
                    return false;
                yAD = value;
                break;
            default:
                if (!Counted(ReadPosition(port_, &word) >= 0))
                    return false;
                std::int32_t extended = ExtendPositionSign(word, typeCode_);
                // Handled only after a successful position read, so a request survives failed
                // ones. If the extended position is 1500, the offset becomes 1500 and this sample
                // reads 0; a following 1520 reads 20.
                if (flags_.zeroRequested) {
                    flags_.zeroOffset = extended;
                    flags_.zeroRequested = false;
                }
                position = extended - flags_.zeroOffset;
                break;
        }
    }
    return true;
}

void MainThread::ReplayStep() {
    if (remaining_ <= 0) {
        EndReplay();  // an empty review window shows nothing rather than a stale slot
        return;
    }
    // The wait comes before the sample is shown, so each one appears after its own recorded
    // interval.
    WaitSeconds(clock_, data_.interval[At(slot_)], &flags_.stopRequested);
    HandOverDisplayStep(ring_.reviewTime);
    --remaining_;
    if (remaining_ > 0) {
        // Adds the interval of the slot just shown, so it must come before the slot advances. The
        // last sample skips this block, leaving the review index and time on it.
        ring_.reviewTime = ring_.reviewTime + data_.interval[At(slot_)];
        slot_ = NextSlot(slot_, kStatusCapacity);
        ring_.reviewIndex = slot_;
        return;
    }
    EndReplay();
}

void MainThread::HandOverDisplayStep(float elapsed) {
    const auto at = At(slot_);
    const ShownSample sample{data_.position[at], data_.xAD[at], data_.yAD[at], data_.status[at],
                             elapsed};
    // The sample is captured by value, because the ring slot may be overwritten before the main
    // thread runs the step.
    if (!HandOver([this, sample] { DisplayStep(sample); })) {
        flags_.stopRequested = true;  // the main thread is gone
    }
}

void MainThread::DisplayStep(const ShownSample& sample) {
    ++averageCount_;
    magnitudeSum_ = static_cast<float>(magnitudeSum_ + SignalMagnitude(sample.xAD, sample.yAD));
    if (averageCount_ >= kAveragedSamples) {
        averageReady_ = true;
        averageCount_ = 0;
        // The sum itself becomes the mean: magnitudes 100, 102, 98 and 104 add up to 404 and give
        // 101. On the other three samples the display receives a partial sum with averageReady
        // false.
        magnitudeSum_ *= 0.25f;
    } else {
        averageReady_ = false;
    }
    const bool replaying = mode_ == AcquisitionMode::Replay;
    display_.UpdateStatusDisplay(sample.position, magnitudeSum_,
                                 static_cast<std::int16_t>(sample.status), sample.elapsed,
                                 replaying, averageReady_);
    // Cleared only after the display call, which still needs the mean held in the same field.
    if (averageCount_ == 0) {
        magnitudeSum_ = 0.0f;
    }
}

void MainThread::FinishRun() {
    if (mode_ == AcquisitionMode::Replay) {
        // Samples not yet shown stay in the window, matching the review index that ReplayStep
        // advanced.
        ring_.reviewCount = remaining_;
    } else {
        PublishLiveEnd(remaining_);
    }
}

}  // namespace korvalin
