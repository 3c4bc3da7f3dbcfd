// The status thread replaying a ring filled directly: pacing on a fake clock, the magnitude
// average, stopping and continuing, and shutdown while it waits for the main thread.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

#include "core/acquisition/acquisition_control.h"
#include "core/acquisition/acquisition_threads.h"
#include "core/electronics/electronics_link.h"
#include "core/threads/queued_main_thread_hop.h"
#include "core/views/status/main_thread.h"
#include "fake_clock.h"
#include "recording_status_display.h"
#include "wait_until.h"

namespace korvalin {
namespace {

using testing_support::FakeClock;

using testing_support::RecordingRecoveryPrompt;
using testing_support::RecordingStatusDisplay;

// The fixture runs a real replay thread against recording fakes. View starts it through the
// factory in threads_, the thread hands each display step to hop_, and RunToEnd carries those
// steps out on the test's own thread until the store is no longer busy. control_ and link_ are
// built from store_ and threads_, so those two must stay declared above them.
class MainThreadReplayTest : public ::testing::Test {
  protected:
    MainThreadReplayTest() {
        threads_.Set(
            DataFileKind::SetupStatus, [this](AcquisitionMode mode, const LineAccess& line) {
                return std::make_unique<MainThread>(line, mode, hop_, display_, recovery_, clock_);
            });
        control_.SetLink(&link_);
        control_.ShowElapsedOn(&display_);
    }
    void TearDown() override {
        // Shutdown comes first because it releases a thread that still waits for the main thread.
        // Nobody pumps here, so waiting first could use up the five seconds, and the thread must
        // end before the fixture it works on is destroyed.
        hop_.Shutdown();
        EXPECT_TRUE(WorkerThread::WaitUntilAllEnded(std::chrono::seconds(5)));
    }

    // A loaded recording: sample i at position 100 + i, interval (i % 5 + 1) ms.
    float Load(std::int32_t count) {
        SetupStatusData& data = store_.SetupStatus();
        float total = 0.0f;
        for (std::int32_t i = 0; i < count; ++i) {
            const auto slot = static_cast<std::size_t>(i);
            data.position[slot] = 100 + i;
            data.status[slot] = i;
            data.interval[slot] = static_cast<float>(i % 5 + 1) * 0.001f;
            total += data.interval[slot];
        }
        MarkLoaded(data.control, count, total);
        return total;
    }
    void View() { control_.ControlAcquisition(DataFileKind::SetupStatus, AcquisitionAction::View); }
    bool RunToEnd() {
        return hop_.PumpUntil([this] { return !store_.IsBusy(); });
    }
    RingControl& Status() { return store_.SetupStatus().control; }

    // A display step stops the replay: the thread waits for each.
    QueuedMainThreadHop hop_{QueuedMainThreadHop::HandOvers::Lockstep};
    FakeClock clock_;
    RecordingStatusDisplay display_;
    RecordingRecoveryPrompt recovery_;
    AcquisitionThreadTable threads_;
    AcquisitionStore store_;
    AcquisitionControl control_{store_, threads_};
    ElectronicsLink link_{store_, 1};
};

TEST_F(MainThreadReplayTest, ReplaysAtTheRecordedPaceWithoutWaitingInRealTime) {
    const std::int32_t count = 40;
    Load(count);
    std::int64_t expectedMs = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        // Whole milliseconds keep the expected value free of float rounding: 40 samples are eight
        // rounds of 1 + 2 + 3 + 4 + 5 = 15, so 120 ms.
        expectedMs += i % 5 + 1;
    }
    const auto start = clock_.Now();
    View();
    ASSERT_TRUE(RunToEnd());

    EXPECT_EQ(MillisecondsBetween(start, clock_.Now()), expectedMs);
    ASSERT_EQ(display_.updates.size(), static_cast<std::size_t>(count));
    float reviewTime = 0.0f;
    for (std::int32_t i = 0; i < count; ++i) {
        const auto& update = display_.updates[static_cast<std::size_t>(i)];
        EXPECT_EQ(update.position, 100 + i);
        EXPECT_TRUE(update.replaying);
        // The elapsed time of a sample is the sum of the intervals before it, its own left out: 0,
        // 0.001, 0.003, 0.006 and so on.
        EXPECT_FLOAT_EQ(update.elapsed, reviewTime) << i;
        reviewTime += static_cast<float>(i % 5 + 1) * 0.001f;
    }
    EXPECT_EQ(Status().reviewCount, 0);
    // A replay that runs out stays on the last slot shown, 39 here, and does not step past it.
    EXPECT_EQ(Status().reviewIndex, count - 1);
    EXPECT_FALSE(Status().running);
    EXPECT_FALSE(store_.Flags().stopRequested);
    EXPECT_EQ(recovery_.calls, 0);
}

TEST_F(MainThreadReplayTest, StopDuringAReplayLeavesTheRestForTheNextView) {
    Load(30);
    // The stop is given from inside the twelfth display step, while the replay thread waits for
    // that step, so no thirteenth sample can slip through.
    display_.onUpdate = [this](std::size_t shown) {
        if (shown == 12) {
            control_.ControlAcquisition(DataFileKind::SetupStatus, AcquisitionAction::Stop);
        }
    };
    View();
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(display_.updates.size(), 12u);
    EXPECT_EQ(Status().reviewCount, 18);
    // After a stop the index names the next slot to show: slots 0 to 11 are done, and 30 - 12 = 18
    // remain.
    EXPECT_EQ(Status().reviewIndex, 12);

    display_.onUpdate = nullptr;
    View();
    ASSERT_TRUE(RunToEnd());
    ASSERT_EQ(display_.updates.size(), 30u);
    for (std::size_t i = 12; i < 30; ++i) {
        EXPECT_EQ(display_.updates[i].position, 100 + static_cast<std::int32_t>(i));
    }
    EXPECT_EQ(Status().reviewCount, 0);
}

TEST_F(MainThreadReplayTest, MagnitudeAverageArrivesOnEveryFourthSample) {
    // Signed values (3, 4), (6, 8), (0, 5), (-5, 0) ... give magnitudes 5, 10, 5, 5 repeating.
    const std::int32_t xs[] = {3, 6, 0, -5};
    const std::int32_t ys[] = {4, 8, 5, 0};
    const std::int32_t count = 9;
    Load(count);
    SetupStatusData& data = store_.SetupStatus();
    for (std::int32_t i = 0; i < count; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        // The word is ten-bit two's complement: 3 gives 515 ^ 512 = 3, and -5 gives 507 ^ 512 =
        // 1019, which is 1024 - 5.
        data.xAD[slot] = (xs[i % 4] + 512) ^ 0x200;  // the A/D word of the signed value
        data.yAD[slot] = (ys[i % 4] + 512) ^ 0x200;
    }
    View();
    ASSERT_TRUE(RunToEnd());
    ASSERT_EQ(display_.updates.size(), static_cast<std::size_t>(count));

    // Between averages the magnitude carries the running sum 5, 15, 20; the fourth sample makes it
    // 25 and divides by 4 to get 6.25. The ninth shows 5 again, so the sum starts over after an
    // average.
    const float partial[] = {5.0f, 15.0f, 20.0f};
    for (std::size_t i = 0; i < display_.updates.size(); ++i) {
        const auto& update = display_.updates[i];
        SCOPED_TRACE(i);
        const bool fourth = (i + 1) % 4 == 0;
        EXPECT_EQ(update.averageReady, fourth);
        EXPECT_FLOAT_EQ(update.magnitude, fourth ? 6.25f : partial[i % 4]);
    }
}

TEST_F(MainThreadReplayTest, ShutdownWhileTheThreadWaitsForTheMainThreadDoesNotHang) {
    Load(10);
    View();  // nobody pumps: the first display step waits for the main thread
    // The thread must be inside the hand-over before the shutdown, or the test could pass without
    // ever meeting the wait it is about.
    ASSERT_TRUE(testing_support::WaitUntil([&] { return hop_.WaitingCalls() == 1; }));
    store_.RequestStop();
    hop_.Shutdown();
    EXPECT_TRUE(WorkerThread::WaitUntilAllEnded(std::chrono::seconds(5)));
    EXPECT_TRUE(display_.updates.empty());
}

}  // namespace
}  // namespace korvalin
