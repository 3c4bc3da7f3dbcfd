// The signal strength thread: the automatic range and its redraws, sweeps, manual ranges,
// replay with a range of its own, and the recovery prompt.
#include "core/views/signal_strength/signal_strength_thread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "plot_thread_fixture.h"

namespace korvalin {
namespace {

using testing_support::PlotThreadTest;
using testing_support::RecordingStrengthPlot;
using StrengthCalls = std::vector<std::string>;

class SignalStrengthThreadTest : public PlotThreadTest {
  protected:
    std::unique_ptr<SignalStrengthThread> Make(AcquisitionMode mode) {
        return std::make_unique<SignalStrengthThread>(hop_, *link_, mode, strengthPlot_, prompt_,
                                                      clock_);
    }
    // The calls of one live step with the head read as `position`.
    StrengthCalls StepAt(SignalStrengthThread& thread, std::int32_t position) {
        ReadAs(position);
        const std::size_t before = strengthPlot_.calls.size();
        thread.RunStep();
        return StrengthCalls(strengthPlot_.calls.begin() + static_cast<std::ptrdiff_t>(before),
                             strengthPlot_.calls.end());
    }
    CountRange LinkRange() const { return store_.Plot().strength.Current(); }
    SignalStrengthData& Data() { return store_.SignalStrength(); }
};

// The first position opens the sweep with the range around it; a position above grows the
// maximum, clears the plot and redraws the sweep's stored points in the new range; one below
// grows the minimum.
TEST_F(SignalStrengthThreadTest, AutomaticRangeStartsAroundTheFirstPositionAndGrows) {
    Connect();
    store_.Plot().strengthSweepPoints = 1000;
    auto thread = Make(AcquisitionMode::Live);
    EXPECT_EQ(strengthPlot_.calls, (StrengthCalls{"clear", "axis 0 0"}));
    thread->StartRun();

    EXPECT_EQ(StepAt(*thread, 1000), (StrengthCalls{"clear", "axis 949 1050", "point 1000"}));
    EXPECT_EQ(LinkRange(), (CountRange{949, 1050}));
    EXPECT_EQ(StepAt(*thread, 1000), (StrengthCalls{"point 1000"}));

    EXPECT_EQ(StepAt(*thread, 1100),
              (StrengthCalls{"axis 949 1155", "clear", "redraw 2", "point 1100"}));
    EXPECT_EQ(LinkRange(), (CountRange{949, 1155}));
    ASSERT_EQ(strengthPlot_.redraws.size(), 1u);
    const auto& redraw = strengthPlot_.redraws[0];
    EXPECT_EQ(redraw.positions, (std::vector<std::int32_t>{1000, 1000}));
    EXPECT_EQ(redraw.heights,
              (std::vector<std::int32_t>(2, RecordingStrengthPlot::HeightOf(1000))));
    EXPECT_EQ(redraw.maximum, 1155);
    EXPECT_EQ(redraw.minimum, 949);

    EXPECT_EQ(StepAt(*thread, 900),
              (StrengthCalls{"axis 854 1155", "clear", "redraw 3", "point 900"}));
    EXPECT_EQ(LinkRange(), (CountRange{854, 1155}));
    EXPECT_EQ(strengthPlot_.redraws[1].positions, (std::vector<std::int32_t>{1000, 1000, 1100}));
    EXPECT_EQ(strengthPlot_.points.back().minimum, 854);

    store_.Flags().stopRequested = true;
    thread->EndRun();
    EXPECT_EQ(Data().control.fill.WriteIndex(), 4);
    EXPECT_EQ(Data().control.reviewIndex, 3);
    EXPECT_EQ(Data().position[2], 1100);
    EXPECT_EQ(prompt_.calls, 0);
}

TEST_F(SignalStrengthThreadTest, FirstPositionSetsTheRange) {
    Connect();
    store_.Plot().strengthSweepPoints = 1000;
    const struct {
        std::int32_t position;
        CountRange range;
    } cases[] = {{-1000, {-1050, -949}}, {20, {18, 21}}, {0, {-1, 1}}};
    for (const auto& c : cases) {
        auto thread = Make(AcquisitionMode::Live);
        thread->StartRun();
        StepAt(*thread, c.position);
        EXPECT_EQ(LinkRange(), c.range) << c.position;
        store_.Flags().stopRequested = true;
        thread->EndRun();
    }
}

// With 10 points per sweep the plot is cleared for a new sweep at samples 1, 11, 22, 33.
TEST_F(SignalStrengthThreadTest, SweepsRestartEverySweepLengthPlusOneSamples) {
    Connect();
    store_.Plot().strengthSweepPoints = 10;
    auto thread = Make(AcquisitionMode::Live);
    thread->StartRun();
    std::vector<int> cleared;
    for (int sample = 1; sample <= 40; ++sample) {
        const StrengthCalls calls = StepAt(*thread, 500);
        if (std::count(calls.begin(), calls.end(), "clear") > 0) {
            cleared.push_back(sample);
        }
    }
    EXPECT_EQ(cleared, (std::vector<int>{1, 11, 22, 33}));
    store_.Flags().stopRequested = true;
    thread->EndRun();
}

// A manual range stays as set whatever the positions; equal ends are plotted on a range one
// count wide instead of dividing by nothing.
TEST_F(SignalStrengthThreadTest, ManualRangeIsNeverChanged) {
    Connect();
    store_.Plot().strengthSweepPoints = 5;
    const CountRange ranges[] = {{0, 10}, {500, 500}};
    for (const CountRange& manual : ranges) {
        store_.Plot().strength.SetManual(manual);
        strengthPlot_ = {};
        auto thread = Make(AcquisitionMode::Live);
        thread->StartRun();
        for (const std::int32_t position : {1000, 2000, -3000, 500, 4000, 5000, 6000}) {
            StepAt(*thread, position);
        }
        store_.Flags().stopRequested = true;
        thread->EndRun();
        EXPECT_EQ(LinkRange(), manual);
        EXPECT_TRUE(strengthPlot_.redraws.empty());
        const CountRange drawn = manual.minimum == manual.maximum ? CountRange{500, 501} : manual;
        for (const auto& point : strengthPlot_.points) {
            EXPECT_EQ(point.minimum, drawn.minimum);
            EXPECT_EQ(point.maximum, drawn.maximum);
        }
        const std::string axis =
            "axis " + std::to_string(manual.minimum) + " " + std::to_string(manual.maximum);
        EXPECT_EQ(std::count(strengthPlot_.calls.begin(), strengthPlot_.calls.end(), axis), 3);
    }
}

// The user sets a range while the thread is inside a step that began on the automatic range:
// the range the thread worked out in that step must not replace the user's.
TEST_F(SignalStrengthThreadTest, ARangeSetDuringAStepOutlivesTheStep) {
    Connect();
    store_.Plot().strengthSweepPoints = 1000;
    auto thread = Make(AcquisitionMode::Live);
    thread->StartRun();
    const CountRange user{0, 10};
    strengthPlot_.onClear = [&] { store_.Plot().strength.SetManual(user); };
    StepAt(*thread, 1000);  // the first step restarts the sweep and clears the plot
    strengthPlot_.onClear = nullptr;
    EXPECT_EQ(LinkRange(), user);
    StepAt(*thread, 5000);
    EXPECT_EQ(LinkRange(), user);
    EXPECT_EQ(strengthPlot_.points.back().maximum, user.maximum);
    store_.Flags().stopRequested = true;
    thread->EndRun();
}

// A replay with the automatic range keeps a range of its own and leaves the live one alone;
// it waits each recorded interval except where it redrew.
TEST_F(SignalStrengthThreadTest, ReplayKeepsTheLiveRangeAndTheRecordedPace) {
    Offline();
    store_.Plot().strengthSweepPoints = 1000;
    store_.Plot().strength.SetAutomatic();
    store_.Plot().strength.OfferAutomatic({7, 8});
    SignalStrengthData& data = Data();
    const std::int32_t positions[] = {1000, 1000, 1100, 900, 1000};
    for (std::size_t i = 0; i < 5; ++i) {
        data.position[1995 + i] = positions[i];
        data.interval[1995 + i] = 0.1f;
    }
    RingControl& ring = data.control;
    ring.fill.Store({0, true});
    ring.reviewIndex = 1995;
    ring.reviewCount = 5;
    auto thread = Make(AcquisitionMode::Replay);
    EXPECT_EQ(strengthPlot_.calls, (StrengthCalls{"clear"}));  // no axis before the first sample
    thread->StartRun();
    const Clock::TimePoint start = clock_.Now();
    while (!store_.Flags().stopRequested) {
        thread->RunStep();
    }
    thread->EndRun();

    EXPECT_EQ(LinkRange(), (CountRange{7, 8}));
    ASSERT_EQ(strengthPlot_.points.size(), 5u);
    EXPECT_EQ(strengthPlot_.points[1].minimum, 949);
    EXPECT_EQ(strengthPlot_.points[2].maximum, 1155);
    EXPECT_EQ(strengthPlot_.points[3].minimum, 854);
    // Redrawn entries are the ones already stored: 1000, 1000 (then 1000, 1000, 1100).
    ASSERT_EQ(strengthPlot_.redraws.size(), 2u);
    EXPECT_EQ(strengthPlot_.redraws[0].positions, (std::vector<std::int32_t>{1000, 1000}));
    EXPECT_EQ(strengthPlot_.redraws[1].positions, (std::vector<std::int32_t>{1000, 1000, 1100}));
    // Waits at samples 2 and 5 only; the first sample and the two growths redraw instead.
    EXPECT_EQ(MillisecondsBetween(start, clock_.Now()), 200);
    EXPECT_EQ(ring.reviewCount, 0);
    EXPECT_EQ(ring.reviewIndex, 0);  // past slot 1999
    EXPECT_NEAR(ring.reviewTime, 0.5f, 1e-5);
}

// A replayed sweep of the longest setting fills entries 1 .. 1001 before the next sweep starts;
// a redraw on its last sample repaints entries 1 .. 1000.
TEST_F(SignalStrengthThreadTest, ReplayedSweepUsesEntryPastTheSweepLength) {
    Offline();
    store_.Plot().strengthSweepPoints = SignalStrengthThread::kLongestSweep;
    SignalStrengthData& data = Data();
    std::fill(data.position.begin(), data.position.end(), 1000);
    data.position[1000] = 2000;  // the 1001st sample grows the range
    RingControl& ring = data.control;
    ring.fill.Store({1500, false});
    ring.reviewIndex = 0;
    ring.reviewCount = 1003;
    auto thread = Make(AcquisitionMode::Replay);
    thread->StartRun();
    std::vector<int> cleared;
    for (int sample = 1; !store_.Flags().stopRequested; ++sample) {
        const std::size_t before = strengthPlot_.calls.size();
        thread->RunStep();
        if (std::find(strengthPlot_.calls.begin() + static_cast<std::ptrdiff_t>(before),
                      strengthPlot_.calls.end(), "clear") != strengthPlot_.calls.end()) {
            cleared.push_back(sample);
        }
    }
    thread->EndRun();
    EXPECT_EQ(cleared, (std::vector<int>{1, 1001, 1002}));
    ASSERT_EQ(strengthPlot_.redraws.size(), 1u);
    EXPECT_EQ(strengthPlot_.redraws[0].positions.size(), 1000u);
    EXPECT_EQ(strengthPlot_.redraws[0].maximum, 2100);
    EXPECT_EQ(strengthPlot_.points.size(), 1003u);
    EXPECT_EQ(strengthPlot_.points.back().maximum, 1050);  // the next sweep restarted the range
}

// One failed transaction at the end of a run is enough for the recovery prompt.
TEST_F(SignalStrengthThreadTest, StopAfterAFailedTransactionOffersRecovery) {
    Connect();
    auto thread = Make(AcquisitionMode::Live);
    thread->StartRun();
    StepAt(*thread, 100);
    device_->hangUp();
    thread->RunStep();
    EXPECT_FALSE(store_.Flags().stopRequested);
    store_.Flags().stopRequested = true;
    thread->EndRun();
    EXPECT_EQ(prompt_.calls, 1);
    EXPECT_EQ(Data().control.fill.WriteIndex(), 1);
}

TEST_F(SignalStrengthThreadTest, RunsThroughTheAcquisitionControl) {
    Connect();
    store_.Plot().strengthSweepPoints = 20;
    control_.ControlAcquisition(DataFileKind::SignalStrength, AcquisitionAction::Acquire);
    ASSERT_TRUE(hop_.PumpUntil([this] { return strengthPlot_.points.size() >= 30; }));
    control_.ControlAcquisition(DataFileKind::SignalStrength, AcquisitionAction::Stop);
    ASSERT_TRUE(PumpUntilIdle());
    const RingControl& ring = Data().control;
    EXPECT_GE(ring.fill.WriteIndex(), 30);
    EXPECT_EQ(ring.reviewIndex, ring.fill.WriteIndex() - 1);
    EXPECT_EQ(strengthPlot_.points.size(), static_cast<std::size_t>(ring.fill.WriteIndex()));
    EXPECT_LT(LinkRange().minimum, LinkRange().maximum);
    EXPECT_EQ(prompt_.calls, 0);
}

}  // namespace
}  // namespace korvalin
