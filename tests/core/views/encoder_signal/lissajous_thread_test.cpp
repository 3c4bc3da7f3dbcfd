// The encoder signal thread: the plot's erase window, dropped points, the ring's wrap, replay,
// stream mode entered and left, and failures.
#include "core/views/encoder_signal/lissajous_thread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>

#include "plot_thread_fixture.h"

namespace korvalin {
namespace {

using testing_support::PlotThreadTest;

constexpr std::int32_t kCapacity = EncoderSignalData::kCapacity;
constexpr std::uint8_t kBeginLissCommand = 0x65;

class LissajousThreadTest : public PlotThreadTest {
  protected:
    // A head moving steadily under noisy signals, so that consecutive points differ.
    void ConnectMoving() {
        sim::Motion motion;
        motion.kind = sim::MotionKind::Constant;
        motion.speed = 3.0;
        Connect(motion);
        sim::SignalShape signal = device_->config().model.signal;
        signal.noise = 20.0;
        device_->setSignal(signal);
    }
    std::unique_ptr<LissajousThread> Make(AcquisitionMode mode) {
        return std::make_unique<LissajousThread>(hop_, *link_, mode, signalPlot_, prompt_, clock_);
    }
    SignalPoint At(std::int32_t slot) const {
        const EncoderSignalData& data = store_.EncoderSignal();
        const auto at = static_cast<std::size_t>(SlotOf(slot, kCapacity));
        return {data.preX[at], data.preY[at], data.magnitude[at], data.angle[at]};
    }
    // Distinct 12-bit points in every slot, to tell which slot a drawn point came from.
    void FillRing() {
        EncoderSignalData& data = store_.EncoderSignal();
        for (std::int32_t slot = 0; slot < kCapacity; ++slot) {
            const auto at = static_cast<std::size_t>(slot);
            data.preX[at] = static_cast<std::int16_t>(slot % 4096);
            data.preY[at] = static_cast<std::int16_t>(slot / 4096);
            data.magnitude[at] = 1;
            data.angle[at] = 2;
            data.interval[at] = 0.01f;
        }
    }
    EncoderSignalData& Data() { return store_.EncoderSignal(); }
};

// pointsToDisplay 100 from an empty ring: 20 batches without erasing, then every batch erases
// the five points 100 earlier. Three points after the last full batch are stored, not drawn.
TEST_F(LissajousThreadTest, ErasesThePointsThatLeaveTheWindowOfTheNewest) {
    ConnectMoving();
    store_.Plot().pointsToDisplay = 100;
    auto thread = Make(AcquisitionMode::Live);
    EXPECT_EQ(signalPlot_.clears, 1);
    thread->StartRun();
    ASSERT_FALSE(store_.Flags().stopRequested);
    for (int step = 0; step < 203; ++step) {
        thread->RunStep();
    }
    ASSERT_FALSE(store_.Flags().stopRequested);
    store_.Flags().stopRequested = true;
    thread->EndRun();

    const RingControl& ring = Data().control;
    EXPECT_EQ(ring.fill.WriteIndex(), 203);
    EXPECT_EQ(ring.reviewIndex, 202);
    EXPECT_FALSE(ring.fill.Load().wrapped);
    ASSERT_EQ(signalPlot_.batches.size(), 40u);
    for (std::size_t b = 0; b < signalPlot_.batches.size(); ++b) {
        const auto& batch = signalPlot_.batches[b];
        EXPECT_EQ(batch.eraseOld, b >= 20) << "batch " << b;
        for (std::size_t k = 0; k < 5; ++k) {
            const auto point = static_cast<std::int32_t>(5 * b + k);
            EXPECT_EQ(batch.newPoints[k], At(point)) << "point " << point;
            if (batch.eraseOld) {
                EXPECT_EQ(batch.oldPoints[k], At(point - 100)) << "point " << point;
            }
        }
    }
    EXPECT_NE(At(0), At(1));  // the comparisons above tell points apart
    EXPECT_FALSE(store_.Flags().busy);
    EXPECT_FALSE(ring.running);
    EXPECT_EQ(prompt_.calls, 0);
    // Stream mode was left: the electronics answer commands again.
    EXPECT_GE(Settled(
                  *device_, [](const sim::Counters& c) { return c.streamStops; }, 1),
              1u);
    EXPECT_TRUE(SyncCheck(kCom));
    EXPECT_GE(ReadStatus(kCom), 0);
}

// Points with bits in 0xF000 are dropped after a 1 ms pause: not stored, the ring does not
// advance, and they are no failures.
TEST_F(LissajousThreadTest, DropsOutOfRangePointsWithoutCountingThemAsFailures) {
    ConnectMoving();
    store_.Plot().pointsToDisplay = 100;
    sim::Faults faults;
    faults.outOfRangePoints = 0.3;
    faults.seed = 7;
    device_->setFaults(faults);
    auto thread = Make(AcquisitionMode::Live);
    thread->StartRun();
    const Clock::TimePoint start = clock_.Now();
    int steps = 0;
    while (Data().control.fill.WriteIndex() < 50 && steps < 1000) {
        thread->RunStep();
        ++steps;
    }
    const int dropped = steps - 50;
    EXPECT_GT(dropped, 0);
    EXPECT_GE(MillisecondsBetween(start, clock_.Now()), dropped);
    for (std::int32_t slot = 0; slot < 50; ++slot) {
        EXPECT_TRUE(FitsTwelveBits(At(slot))) << "slot " << slot;
    }
    EXPECT_FALSE(store_.Flags().stopRequested);
    device_->setFaults({});
    store_.Flags().stopRequested = true;
    thread->EndRun();
    EXPECT_EQ(prompt_.calls, 0);
}

// Writing wraps from slot 19999 to 0 and the erasing follows across the wrap.
TEST_F(LissajousThreadTest, ErasesAcrossTheWrapOfTheRing) {
    ConnectMoving();
    FillRing();
    Data().control.fill.Store({19990, false});
    store_.Plot().pointsToDisplay = 100;
    auto thread = Make(AcquisitionMode::Live);
    thread->StartRun();
    for (int step = 0; step < 120; ++step) {
        thread->RunStep();
    }
    store_.Flags().stopRequested = true;
    thread->EndRun();

    EXPECT_TRUE(Data().control.fill.Load().wrapped);
    EXPECT_EQ(Data().control.fill.WriteIndex(), 110);
    ASSERT_EQ(signalPlot_.batches.size(), 24u);
    for (std::size_t b = 0; b < signalPlot_.batches.size(); ++b) {
        const auto& batch = signalPlot_.batches[b];
        EXPECT_TRUE(batch.eraseOld);  // the window was full from the start
        for (std::size_t k = 0; k < 5; ++k) {
            const auto n = static_cast<std::int32_t>(5 * b + k);
            EXPECT_EQ(batch.newPoints[k], At(19990 + n)) << "point " << n;
            EXPECT_EQ(batch.oldPoints[k], At(19890 + n)) << "point " << n;
        }
    }
    // Slot 19999, then slot 0: the erased points cross the wrap too.
    EXPECT_EQ(signalPlot_.batches[21].oldPoints[4], At(19999));
    EXPECT_EQ(signalPlot_.batches[22].oldPoints[0], At(0));
}

// A replay draws the review window point by point at twice the recorded speed, erasing from
// the point pointsToDisplay on, and leaves nothing to replay once complete.
TEST_F(LissajousThreadTest, ReplaysTheReviewWindowAtTwiceTheRecordedSpeed) {
    Offline();
    FillRing();
    RingControl& ring = Data().control;
    ring.fill.Store({300, false});
    ring.reviewIndex = 100;
    ring.reviewCount = 150;
    ring.reviewTime = 1.0f;
    store_.Plot().pointsToDisplay = 100;
    auto thread = Make(AcquisitionMode::Replay);
    thread->StartRun();
    const Clock::TimePoint start = clock_.Now();
    int steps = 0;
    while (!store_.Flags().stopRequested && steps < 1000) {
        thread->RunStep();
        ++steps;
    }
    thread->EndRun();

    EXPECT_EQ(steps, 151);
    ASSERT_EQ(signalPlot_.drawn.size(), 150u);
    ASSERT_EQ(signalPlot_.erased.size(), 50u);
    for (std::int32_t n = 0; n < 150; ++n) {
        EXPECT_EQ(signalPlot_.drawn[static_cast<std::size_t>(n)], At(100 + n));
    }
    for (std::int32_t n = 0; n < 50; ++n) {
        EXPECT_EQ(signalPlot_.erased[static_cast<std::size_t>(n)], At(100 + n));
    }
    EXPECT_EQ(signalPlot_.calls[99], "draw");
    EXPECT_EQ(signalPlot_.calls[100], "erase");  // before the 101st point
    EXPECT_NEAR(signalPlot_.drawnElapsed.back(), 2.5f, 1e-3);
    // 150 recorded intervals of 10 ms, waited half: 750 ms on the fake clock.
    EXPECT_EQ(MillisecondsBetween(start, clock_.Now()), 750);
    EXPECT_EQ(ring.reviewCount, 0);
    EXPECT_EQ(ring.reviewIndex, 250);
    EXPECT_FALSE(store_.Flags().busy);
}

// Through the acquisition control on a thread of its own: Acquire streams, Stop ends the
// stream, and the electronics answer commands afterwards; View replays what was recorded.
TEST_F(LissajousThreadTest, RunsThroughTheAcquisitionControl) {
    ConnectMoving();
    store_.Plot().pointsToDisplay = 50;
    control_.ControlAcquisition(DataFileKind::EncoderSignal, AcquisitionAction::Acquire);
    EXPECT_TRUE(store_.Flags().busy);
    ASSERT_TRUE(hop_.PumpUntil([this] { return signalPlot_.batches.size() >= 30; }));
    control_.ControlAcquisition(DataFileKind::EncoderSignal, AcquisitionAction::Stop);
    ASSERT_TRUE(PumpUntilIdle());
    const RingControl& ring = Data().control;
    EXPECT_GE(ring.fill.WriteIndex(), 150);
    EXPECT_EQ(ring.reviewIndex, ring.fill.WriteIndex() - 1);
    EXPECT_FALSE(ring.running);
    EXPECT_EQ(prompt_.calls, 0);
    EXPECT_TRUE(SyncCheck(kCom));
    EXPECT_GE(ReadStatus(kCom), 0);

    store_.SetReviewHold(false);
    control_.ControlAcquisition(DataFileKind::EncoderSignal, AcquisitionAction::Back);
    const std::int32_t review = ring.reviewCount;
    EXPECT_EQ(review, ring.fill.WriteIndex());  // every interval is 0 on the fake clock
    control_.ControlAcquisition(DataFileKind::EncoderSignal, AcquisitionAction::View);
    ASSERT_TRUE(PumpUntilIdle());
    EXPECT_EQ(signalPlot_.drawn.size(), static_cast<std::size_t>(review));
    EXPECT_EQ(ring.reviewCount, 0);
}

// No sync at the start: stream mode is never entered, the run ends at once and the recovery
// prompt opens.
TEST_F(LissajousThreadTest, WithoutSyncAtTheStartNeverEntersStreamMode) {
    Connect();
    device_->silenceFor(std::chrono::seconds(5));
    auto thread = Make(AcquisitionMode::Live);
    thread->StartRun();
    EXPECT_TRUE(store_.Flags().stopRequested);
    thread->EndRun();
    device_->silenceFor(std::chrono::milliseconds(0));
    EXPECT_EQ(device_->counters().frames(kBeginLissCommand), 0u);
    EXPECT_EQ(prompt_.calls, 1);
    EXPECT_FALSE(store_.Flags().busy);
    EXPECT_FALSE(store_.Flags().stopRequested);
}

// The fourth failed read in a row ends the run and opens the recovery prompt once.
TEST_F(LissajousThreadTest, FourFailedReadsEndTheRunWithRecovery) {
    ConnectMoving();
    auto thread = Make(AcquisitionMode::Live);
    thread->StartRun();
    ASSERT_FALSE(store_.Flags().stopRequested);
    thread->RunStep();
    device_->hangUp();
    for (int failure = 1; failure <= 4; ++failure) {
        EXPECT_FALSE(store_.Flags().stopRequested) << failure;
        thread->RunStep();
    }
    EXPECT_TRUE(store_.Flags().stopRequested);
    EXPECT_EQ(store_.Flags().failedTransactions, 4u);
    thread->EndRun();
    EXPECT_EQ(prompt_.calls, 1);
    EXPECT_EQ(Data().control.fill.WriteIndex(), 1);
}

}  // namespace
}  // namespace korvalin
