// The position thread: the ranges of the first sample and their growth, the velocity, the time
// window, replay, and the recovery prompt.
#include "core/views/position/position_thread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "plot_thread_fixture.h"

namespace korvalin {
namespace {

using testing_support::PlotThreadTest;
using Calls = std::vector<std::string>;
using std::chrono::milliseconds;

class PositionThreadTest : public PlotThreadTest {
  protected:
    std::unique_ptr<PositionThread> Make(AcquisitionMode mode) {
        return std::make_unique<PositionThread>(hop_, *link_, mode, positionPlot_, prompt_, clock_);
    }
    // One live step 100 ms after the previous one, with the head read as `position`.
    Calls StepAt(PositionThread& thread, std::int32_t position) {
        ReadAs(position);
        clock_.Advance(milliseconds(100));
        const std::size_t before = positionPlot_.calls.size();
        thread.RunStep();
        return Calls(positionPlot_.calls.begin() + static_cast<std::ptrdiff_t>(before),
                     positionPlot_.calls.end());
    }
    PositionRanges LinkRanges() const { return store_.Plot().position.Current(); }
    PositionVelocityData& Data() { return store_.PositionVelocity(); }
};

// The first sample restarts the ranges around it with velocity 0; a velocity of 250 counts/s
// above the range raises the maximum to 262.5 and redraws the window, and -250 lowers the
// minimum to -262.5.
TEST_F(PositionThreadTest, RangesStartAroundTheFirstSampleAndGrowWithRedraws) {
    Connect();
    store_.Plot().positionWindow = 10.0f;
    auto thread = Make(AcquisitionMode::Live);
    EXPECT_EQ(positionPlot_.calls, (Calls{"time", "axes"}));
    thread->StartRun();

    EXPECT_EQ(StepAt(*thread, 1000), (Calls{"clear", "segment", "clear"}));
    EXPECT_EQ(LinkRanges(), (PositionRanges{949, 1050, -0.01f, 0.01f}));
    EXPECT_EQ(Data().velocity[0], 0.0f);

    EXPECT_EQ(StepAt(*thread, 1025), (Calls{"segment", "clear", "axes", "window"}));
    EXPECT_FLOAT_EQ(Data().velocity[1], 250.0f);
    EXPECT_EQ(LinkRanges(), (PositionRanges{949, 1050, -0.01f, 262.5f}));
    ASSERT_EQ(positionPlot_.redraws.size(), 1u);
    EXPECT_EQ(positionPlot_.redraws[0].count, 2);
    EXPECT_EQ(positionPlot_.redraws[0].positions, (std::vector<std::int32_t>{1000, 1025}));

    EXPECT_EQ(StepAt(*thread, 1000), (Calls{"segment", "clear", "axes", "window"}));
    EXPECT_FLOAT_EQ(Data().velocity[2], -250.0f);
    EXPECT_FLOAT_EQ(LinkRanges().velocityMin, -262.5f);

    EXPECT_EQ(StepAt(*thread, 1000), (Calls{"segment"}));
    const auto& segment = positionPlot_.segments.back();
    EXPECT_EQ(segment.windowPoints, 4);
    EXPECT_EQ(segment.previous, (PositionPoint{1000, -250.0f}));
    EXPECT_NEAR(segment.elapsed, 0.4f, 1e-5);

    store_.Flags().stopRequested = true;
    thread->EndRun();
    EXPECT_EQ(Data().control.fill.WriteIndex(), 4);
    EXPECT_EQ(Data().control.reviewIndex, 3);
    EXPECT_EQ(prompt_.calls, 0);
}

// A rescale (the position Reset) gives the next sample velocity 0 however far the position
// jumped, and restarts the ranges around it.
TEST_F(PositionThreadTest, RescaleGivesVelocityZeroAndRestartsTheRanges) {
    Connect();
    store_.Plot().positionWindow = 10.0f;
    auto thread = Make(AcquisitionMode::Live);
    thread->StartRun();
    StepAt(*thread, 1000);
    StepAt(*thread, 1010);
    EXPECT_FLOAT_EQ(Data().velocity[1], 100.0f);
    store_.RestartPlots();
    StepAt(*thread, -5000);
    EXPECT_EQ(Data().velocity[2], 0.0f);
    EXPECT_EQ(LinkRanges(), (PositionRanges{-5250, -4749, -0.01f, 0.01f}));
    StepAt(*thread, -4990);
    EXPECT_FLOAT_EQ(Data().velocity[3], 100.0f);
    store_.Flags().stopRequested = true;
    thread->EndRun();
}

// Samples every 0.1 s into a 10 s window: the 100th sample reaches 10 s, clears the plot and
// opens the next window at its own elapsed time, drawn from itself.
TEST_F(PositionThreadTest, NewWindowStartsAtTheSampleThatReachesTheLength) {
    Connect();
    store_.Plot().positionWindow = 10.0f;
    auto thread = Make(AcquisitionMode::Live);
    thread->StartRun();
    for (int sample = 1; sample <= 101; ++sample) {
        StepAt(*thread, 1000);
    }
    store_.Flags().stopRequested = true;
    thread->EndRun();

    ASSERT_EQ(positionPlot_.timeAxes.size(), 2u);
    EXPECT_EQ(positionPlot_.timeAxes[0].start, 0.0f);
    EXPECT_EQ(positionPlot_.timeAxes[0].end, 10.0f);
    const auto& opening = positionPlot_.segments[99];
    EXPECT_EQ(positionPlot_.timeAxes[1].start, opening.elapsed);
    EXPECT_EQ(positionPlot_.timeAxes[1].end, opening.elapsed + 10.0f);
    EXPECT_NEAR(opening.elapsed, 10.0f, 1e-3);
    EXPECT_EQ(opening.windowPoints, 1);
    EXPECT_EQ(opening.windowStart, opening.elapsed);
    EXPECT_EQ(positionPlot_.segments[98].windowPoints, 99);
    EXPECT_EQ(positionPlot_.segments[100].windowPoints, 2);
}

// Equal manual ends are drawn on a range one unit wide; the labels show them as set.
TEST_F(PositionThreadTest, EqualManualLimitsAreDrawnOneUnitWide) {
    Connect();
    store_.Plot().positionWindow = 10.0f;
    store_.Plot().position.SetManual({5, 5, 5.0f, 5.0f});
    auto thread = Make(AcquisitionMode::Live);
    thread->StartRun();
    StepAt(*thread, 1000);
    StepAt(*thread, 1100);
    store_.Flags().stopRequested = true;
    thread->EndRun();
    EXPECT_EQ(LinkRanges(), (PositionRanges{5, 5, 5.0f, 5.0f}));
    for (const auto& segment : positionPlot_.segments) {
        EXPECT_EQ(segment.ranges, (PositionRanges{5, 6, 5.0f, 6.0f}));
    }
    EXPECT_EQ(positionPlot_.axes.front(), (PositionRanges{5, 5, 5.0f, 5.0f}));
}

// A complete replay at 1.6 times the recorded speed leaves nothing to replay and the live
// ranges alone.
TEST_F(PositionThreadTest, CompleteReplayLeavesNothingToReplay) {
    Offline();
    store_.Plot().positionWindow = 10.0f;
    store_.Plot().position.SetAutomatic();
    PositionVelocityData& data = Data();
    for (std::size_t slot = 0; slot < 20; ++slot) {
        data.position[slot] = 1000;
        data.velocity[slot] = 0.0f;
        data.interval[slot] = 0.1f;
    }
    RingControl& ring = data.control;
    ring.fill.Store({20, false});
    ring.reviewIndex = 0;
    ring.reviewCount = 20;
    auto thread = Make(AcquisitionMode::Replay);
    thread->StartRun();
    const Clock::TimePoint start = clock_.Now();
    while (!store_.Flags().stopRequested) {
        thread->RunStep();
    }
    thread->EndRun();
    EXPECT_EQ(ring.reviewCount, 0);
    EXPECT_EQ(ring.reviewIndex, 20);
    EXPECT_EQ(positionPlot_.segments.size(), 20u);
    EXPECT_EQ(positionPlot_.segments[0].ranges, (PositionRanges{949, 1050, -0.01f, 0.01f}));
    EXPECT_EQ(LinkRanges(), (PositionRanges{}));
    // The first sample redrew instead of waiting; each of the other 19 waited 62.5 ms, which
    // the millisecond clock rounds up to 63.
    EXPECT_EQ(MillisecondsBetween(start, clock_.Now()), 19 * 63);
}

// One failure is no reason to prompt; the fourth in a row ends the run and prompts.
TEST_F(PositionThreadTest, OnlyTheFourthFailureInARowOffersRecovery) {
    Connect();
    store_.Plot().positionWindow = 10.0f;
    auto thread = Make(AcquisitionMode::Live);
    thread->StartRun();
    StepAt(*thread, 1000);
    device_->hangUp();
    thread->RunStep();
    EXPECT_FALSE(store_.Flags().stopRequested);
    store_.Flags().stopRequested = true;
    thread->EndRun();
    EXPECT_EQ(prompt_.calls, 0);

    auto again = Make(AcquisitionMode::Live);
    again->StartRun();
    for (int failure = 1; failure <= 4; ++failure) {
        again->RunStep();
    }
    EXPECT_TRUE(store_.Flags().stopRequested);
    again->EndRun();
    EXPECT_EQ(prompt_.calls, 1);
}

TEST_F(PositionThreadTest, RunsThroughTheAcquisitionControl) {
    sim::Motion motion;
    motion.kind = sim::MotionKind::Constant;
    motion.speed = 50.0;
    Connect(motion);
    store_.Plot().positionWindow = 10.0f;
    control_.ControlAcquisition(DataFileKind::PositionVelocity, AcquisitionAction::Acquire);
    ASSERT_TRUE(hop_.PumpUntil([this] { return positionPlot_.segments.size() >= 30; }));
    control_.ControlAcquisition(DataFileKind::PositionVelocity, AcquisitionAction::Stop);
    ASSERT_TRUE(PumpUntilIdle());
    const RingControl& ring = Data().control;
    EXPECT_GE(ring.fill.WriteIndex(), 30);
    EXPECT_EQ(ring.reviewIndex, ring.fill.WriteIndex() - 1);
    EXPECT_LT(LinkRanges().positionMin, LinkRanges().positionMax);
    EXPECT_EQ(prompt_.calls, 0);
}

}  // namespace
}  // namespace korvalin
