// The plot views' threads when the main thread stops taking their calls (the program is
// ending): each ends without a stop request, hands the line back, asks nobody to recover, and a
// stream gets its stop bytes from the thread itself.

#include <gtest/gtest.h>

#include <chrono>

#include "plot_thread_fixture.h"

namespace korvalin {
namespace {

using testing_support::PlotThreadTest;

class PlotThreadShutdownTest : public PlotThreadTest,
                               public ::testing::WithParamInterface<DataFileKind> {};

TEST_P(PlotThreadShutdownTest, EndsWhenTheMainThreadStopsTakingCalls) {
    const DataFileKind view = GetParam();
    Connect(sim::Motion{sim::MotionKind::Constant, 0.0, 50.0});
    RingControl& ring = store_.Ring(view).control;
    control_.ControlAcquisition(view, AcquisitionAction::Acquire);
    ASSERT_TRUE(hop_.PumpUntil([&] { return ring.fill.WriteIndex() > 2; }));

    hop_.Shutdown();

    ASSERT_TRUE(WorkerThread::WaitUntilAllEnded(std::chrono::seconds(5)));
    EXPECT_FALSE(store_.Flags().busy);
    EXPECT_FALSE(ring.running);
    EXPECT_EQ(prompt_.calls, 0);
    if (view == DataFileKind::EncoderSignal) {
        EXPECT_GE(device_->counters().streamStops, 1u);
        const std::uint64_t streamed = device_->counters().bytesStreamed;
        // That nothing more streams has no event to wait for: a stream restarted by mistake
        // would show within this quiet spell, many times the simulator's batch interval.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_EQ(device_->counters().bytesStreamed, streamed);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPlotView, PlotThreadShutdownTest,
                         ::testing::Values(DataFileKind::EncoderSignal,
                                           DataFileKind::SignalStrength,
                                           DataFileKind::PositionVelocity));

}  // namespace
}  // namespace korvalin
