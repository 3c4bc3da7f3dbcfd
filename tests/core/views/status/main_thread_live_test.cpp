// The status thread polling simulated electronics: what it stores where, the zero, and how it
// ends after communication failures. Sample intervals come from a fake clock that the display
// advances by a fixed step per sample; the library's own time-outs stay real.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "core/acquisition/acquisition_control.h"
#include "core/acquisition/acquisition_threads.h"
#include "core/electronics/electronics_link.h"
#include "core/threads/queued_main_thread_hop.h"
#include "core/views/status/main_thread.h"
#include "identify_for_set_up.h"
#include "recording_status_display.h"
#include "simulated_electronics.h"

namespace korvalin {
namespace {

using std::chrono::milliseconds;
using testing_support::Electronics;
using testing_support::RecordingRecoveryPrompt;
using testing_support::RecordingStatusDisplay;

constexpr int kLiveCom = 4;
constexpr auto kSampleStep = milliseconds(7);

class MainThreadLiveTest : public testing_support::SimulatedElectronics {
  protected:
    void Connect(const sim::Motion& motion = sim::Motion{}) {
        sim::PortConfig config = Electronics(kLiveCom);
        config.model.motion = motion;
        device_ = &Add(config);
        Start();
        link_ = std::make_unique<ElectronicsLink>(store_, kLiveCom, display_, clock_);
        std::string text;
        std::uint8_t type = 0;
        ASSERT_TRUE(testing_support::IdentifyForSetUp(*link_, text, type));
        threads_.Set(
            DataFileKind::SetupStatus, [this](AcquisitionMode mode, const LineAccess& line) {
                return std::make_unique<MainThread>(line, mode, hop_, status_, recovery_, clock_);
            });
        control_.SetLink(link_.get());
        control_.ShowElapsedOn(&status_);
    }
    void TearDown() override {
        if (link_) {
            store_.RequestStop();
        }
        hop_.Shutdown();
        EXPECT_TRUE(WorkerThread::WaitUntilAllEnded(std::chrono::seconds(10)));
        SimulatedElectronics::TearDown();
    }
    // Each sample takes kSampleStep of clock time; `then` runs after the given sample of the
    // next run.
    void OnSample(std::size_t sample, std::function<void()> then) {
        const std::size_t before = status_.updates.size();
        status_.onUpdate = [this, sample, then, before](std::size_t shown) {
            clock_.Advance(kSampleStep);
            if (shown - before == sample) {
                then();
            }
        };
    }
    void StopAfter(std::size_t samples) {
        OnSample(samples, [this] { store_.RequestStop(); });
    }
    bool Acquire(std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        control_.ControlAcquisition(DataFileKind::SetupStatus, AcquisitionAction::Acquire);
        return hop_.PumpUntil([this] { return !store_.IsBusy(); }, timeout);
    }
    SetupStatusData& Data() { return store_.SetupStatus(); }
    RingControl& Ring() { return Data().control; }

    sim::Port* device_ = nullptr;
    // The display steps advance the clock and stop the run: the thread waits for each.
    QueuedMainThreadHop hop_{QueuedMainThreadHop::HandOvers::Lockstep};
    RecordingStatusDisplay status_;
    RecordingRecoveryPrompt recovery_;
    AcquisitionThreadTable threads_;
    AcquisitionStore store_;
    AcquisitionControl control_{store_, threads_};
    std::unique_ptr<ElectronicsLink> link_;
};

TEST_F(MainThreadLiveTest, SamplesGoToConsecutiveSlotsAndWrapAtTheEnd) {
    Connect();
    Ring().fill.Store({1997, false});
    Ring().totalTime = 1.0f;
    StopAfter(6);
    ASSERT_TRUE(Acquire());

    // Slots 1997, 1998, 1999, 0, 1, 2.
    EXPECT_EQ(Ring().fill.WriteIndex(), 3);
    EXPECT_TRUE(Ring().fill.Load().wrapped);
    EXPECT_EQ(Ring().reviewIndex, 2);
    EXPECT_FALSE(Ring().running);
    ASSERT_EQ(status_.updates.size(), 6u);
    // The first interval covers the thread start (no clock time passed); the others one step.
    const int slots[] = {1997, 1998, 1999, 0, 1, 2};
    float total = 1.0f;
    for (int i = 0; i < 6; ++i) {
        const auto slot = static_cast<std::size_t>(slots[i]);
        const float interval = i == 0 ? 0.0f : 0.007f;
        SCOPED_TRACE(slots[i]);
        EXPECT_FLOAT_EQ(Data().interval[slot], interval);
        total += interval;
        const auto& update = status_.updates[static_cast<std::size_t>(i)];
        EXPECT_FLOAT_EQ(update.elapsed, total);
        EXPECT_FALSE(update.replaying);
        EXPECT_EQ(update.position, Data().position[slot]);
        EXPECT_EQ(update.status, static_cast<std::int16_t>(Data().status[slot]));
        EXPECT_GE(Data().xAD[slot], 0);
        EXPECT_LE(Data().xAD[slot], 0xFFFF);
    }
    EXPECT_FLOAT_EQ(Ring().totalTime, total);
    EXPECT_EQ(recovery_.calls, 0);

    // Acquire after a stop continues the same ring and the same total time.
    StopAfter(1);
    ASSERT_TRUE(Acquire());
    EXPECT_EQ(Ring().fill.WriteIndex(), 4);
    EXPECT_FLOAT_EQ(Ring().totalTime, total);  // that first interval is again 0
}

TEST_F(MainThreadLiveTest, ZeroRequestMakesTheFirstPositionZeroAndLaterOnesRelative) {
    sim::Motion motion;
    motion.kind = sim::MotionKind::Constant;
    motion.speed = 50.0;  // periods per second: positions change from sample to sample
    Connect(motion);
    store_.RequestZero();
    StopAfter(5);
    ASSERT_TRUE(Acquire());

    ASSERT_EQ(status_.updates.size(), 5u);
    EXPECT_EQ(Data().position[0], 0);
    EXPECT_FALSE(store_.Flags().zeroRequested);
    EXPECT_NE(store_.Flags().zeroOffset, 0);
    EXPECT_GT(Data().position[4], Data().position[0]);

    // A later run keeps the same zero.
    const std::int32_t offset = store_.Flags().zeroOffset;
    StopAfter(1);
    ASSERT_TRUE(Acquire());
    EXPECT_EQ(store_.Flags().zeroOffset, offset);
    EXPECT_GT(Data().position[5], Data().position[4]);
}

TEST_F(MainThreadLiveTest, FourFailuresInARowEndTheRunAndPromptOnce) {
    Connect();
    // After three good samples the electronics fall silent for longer than four failed syncs.
    OnSample(3, [this] { device_->silenceFor(milliseconds(20000)); });
    ASSERT_TRUE(Acquire(std::chrono::seconds(20)));

    EXPECT_EQ(recovery_.calls, 1);
    EXPECT_EQ(status_.updates.size(), 3u);
    EXPECT_EQ(Ring().fill.WriteIndex(), 3);  // the failed steps stored nothing
    EXPECT_FALSE(store_.Flags().stopRequested);
    EXPECT_FALSE(Ring().running);
    device_->silenceFor(milliseconds(0));
}

// The exit's final stop: the run's termination handler leaves the stop request raised, so that
// nothing that might still run during the exit's pause goes on.
TEST_F(MainThreadLiveTest, TheFinalStopRequestOutlivesTheRun) {
    Connect();
    OnSample(3, [this] { control_.RequestFinalStop(); });
    ASSERT_TRUE(Acquire());
    EXPECT_EQ(status_.updates.size(), 3u);
    EXPECT_TRUE(store_.Flags().stopRequested);
    EXPECT_FALSE(Ring().running);
}

TEST_F(MainThreadLiveTest, ReadsThatFailAfterAGoodSyncCountToo) {
    Connect();
    // The sync byte still comes back; every reply frame fails its check.
    OnSample(2, [this] {
        sim::Faults faults;
        faults.wrongChecksum = true;
        device_->setFaults(faults);
    });
    ASSERT_TRUE(Acquire());
    EXPECT_EQ(recovery_.calls, 1);
    EXPECT_EQ(Ring().fill.WriteIndex(), 2);
    device_->setFaults(sim::Faults{});
}

TEST_F(MainThreadLiveTest, FewerThanFourFailuresThenAGoodSampleKeepTheRunGoing) {
    Connect();
    // The silence starts while the thread waits for the display, so the next thing it does is
    // a sync check: 13 attempts of at least 50 ms. 2.25 s of silence fails three of them (two
    // on a slow machine) and can never fail four, which take at least 2.6 s.
    status_.onUpdate = [this](std::size_t shown) {
        clock_.Advance(kSampleStep);
        if (shown == 3) {
            device_->silenceFor(milliseconds(2250));
        }
        if (shown == 6) {
            store_.RequestStop();
        }
    };
    ASSERT_TRUE(Acquire(std::chrono::seconds(20)));

    EXPECT_EQ(recovery_.calls, 0);
    EXPECT_EQ(status_.updates.size(), 6u);
    EXPECT_EQ(Ring().fill.WriteIndex(), 6);
}

}  // namespace
}  // namespace korvalin
