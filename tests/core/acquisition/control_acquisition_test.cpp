// The acquisition control on rings filled directly with known intervals; the threads it starts
// are probes that record how they were started.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "core/acquisition/acquisition_control.h"
#include "core/acquisition/acquisition_threads.h"
#include "core/electronics/electronics_link.h"
#include "core/threads/queued_main_thread_hop.h"
#include "recording_status_display.h"

namespace korvalin {
namespace {

using testing_support::RecordingStatusDisplay;

struct Started {
    DataFileKind view;
    AcquisitionMode mode;
    ThreadPriority priority;
};

// Ends at once and, like every acquisition thread, hands the line back when it terminates.
class ProbeThread final : public WorkerThread {
  public:
    ProbeThread(MainThreadHop& hop, AcquisitionStore& store, RingControl& ring)
        : WorkerThread(hop), store_(store), ring_(ring) {}

  private:
    void Execute() override {
        store_.Flags().busy = true;
        ring_.running = true;
    }
    void OnTerminate() override {
        store_.Flags().busy = false;
        ring_.running = false;
        store_.Flags().stopRequested = false;
    }
    AcquisitionStore& store_;
    RingControl& ring_;
};

class ProbeFactory final : public AcquisitionThreadFactory {
  public:
    explicit ProbeFactory(MainThreadHop& hop) : hop_(hop) {}
    std::unique_ptr<WorkerThread> CreateAcquisitionThread(DataFileKind view, AcquisitionMode mode,
                                                          const LineAccess& line) override {
        auto thread =
            std::make_unique<ProbeThread>(hop_, line.store, line.store.Ring(view).control);
        created.push_back({view, mode, thread->Priority()});
        last = thread.get();
        return thread;
    }
    std::vector<Started> created;
    WorkerThread* last = nullptr;

  private:
    MainThreadHop& hop_;
};

class ControlAcquisitionTest : public ::testing::Test {
  protected:
    ControlAcquisitionTest() {
        control_.SetLink(&link_);
        control_.ShowElapsedOn(&display_);
    }
    void TearDown() override { EXPECT_TRUE(Finish()); }

    // Pumps until every started probe has terminated and deleted itself.
    bool Finish() {
        return hop_.PumpUntil([] { return WorkerThread::Alive() == 0; }) &&
               WorkerThread::WaitUntilAllEnded(std::chrono::seconds(5));
    }
    // `count` samples of `interval` seconds each written live into the status ring.
    void Record(std::int32_t count, float interval, bool wrapped = false,
                std::int32_t writeIndex = -1) {
        RingView ring = store_.Ring(DataFileKind::SetupStatus);
        float total = 0.0f;
        for (std::int32_t i = 0; i < (wrapped ? ring.Capacity() : count); ++i) {
            ring.interval[static_cast<std::size_t>(i)] = interval;
            total += interval;
        }
        ring.control.fill.Store({writeIndex >= 0 ? writeIndex : count, wrapped});
        ring.control.totalTime = total;
        ring.control.reviewIndex = ring.control.fill.WriteIndex() - 1;
        ring.control.reviewCount = 0;
    }
    void Press(AcquisitionAction action, DataFileKind view = DataFileKind::SetupStatus) {
        control_.ControlAcquisition(view, action);
    }
    void PressBack() {
        store_.SetReviewHold(false);  // what the Back button does first
        Press(AcquisitionAction::Back);
    }
    RingControl& Status() { return store_.SetupStatus().control; }

    QueuedMainThreadHop hop_;
    ProbeFactory factory_{hop_};
    RecordingStatusDisplay display_;
    AcquisitionStore store_;
    ElectronicsLink link_{store_, 1};
    AcquisitionControl control_{store_, factory_};
};

TEST_F(ControlAcquisitionTest, StartsEachViewsThreadAtItsPriority) {
    struct Case {
        DataFileKind view;
        AcquisitionAction action;
        AcquisitionMode mode;
        ThreadPriority priority;
    };
    const Case cases[] = {
        {DataFileKind::SetupStatus, AcquisitionAction::Acquire, AcquisitionMode::Live,
         ThreadPriority::Highest},
        {DataFileKind::EncoderSignal, AcquisitionAction::Acquire, AcquisitionMode::Live,
         ThreadPriority::Highest},
        {DataFileKind::SignalStrength, AcquisitionAction::View, AcquisitionMode::Replay,
         ThreadPriority::Normal},
        {DataFileKind::PositionVelocity, AcquisitionAction::Acquire, AcquisitionMode::Live,
         ThreadPriority::Normal},
        {DataFileKind::PositionVelocity, AcquisitionAction::View, AcquisitionMode::Replay,
         ThreadPriority::Highest},
    };
    for (const Case& c : cases) {
        RingControl& ring = store_.Ring(c.view).control;
        MarkLoaded(ring, 10, 1.0f);  // something to replay
        factory_.created.clear();
        Press(c.action, c.view);
        EXPECT_TRUE(store_.IsBusy());
        ASSERT_TRUE(Finish());
        ASSERT_EQ(factory_.created.size(), 1u);
        EXPECT_EQ(factory_.created[0].view, c.view);
        EXPECT_EQ(factory_.created[0].mode, c.mode);
        EXPECT_EQ(AcquisitionPriority(c.view, c.mode), c.priority);
        EXPECT_FALSE(store_.IsBusy());
    }
}

TEST_F(ControlAcquisitionTest, AcquireAfterALoadRestartsTheRingAndAfterAStopContinuesIt) {
    MarkLoaded(Status(), 50, 2.5f);
    Press(AcquisitionAction::Acquire);
    EXPECT_FALSE(Status().loaded);
    EXPECT_EQ(Status().fill.WriteIndex(), 0);
    EXPECT_EQ(Status().totalTime, 0.0f);
    EXPECT_EQ(Status().reviewCount, 0);
    ASSERT_TRUE(Finish());

    Record(30, 0.1f);
    Status().reviewCount = 5;
    Press(AcquisitionAction::Acquire);
    EXPECT_EQ(Status().fill.WriteIndex(), 30);
    EXPECT_FLOAT_EQ(Status().totalTime, 3.0f);
    EXPECT_EQ(Status().reviewCount, 0);
}

TEST_F(ControlAcquisitionTest, StartWhileAnotherThreadOwnsTheLineIsRefused) {
    store_.Flags().busy = true;  // another view's thread
    store_.Flags().stopRequested = true;
    Press(AcquisitionAction::Acquire);
    EXPECT_TRUE(store_.Flags().refused);
    // The other thread's stop request stands, or it would run on and what waits for it with it.
    EXPECT_TRUE(store_.Flags().stopRequested);
    EXPECT_TRUE(factory_.created.empty());

    MarkLoaded(Status(), 10, 1.0f);
    store_.Flags().refused = false;
    Press(AcquisitionAction::View);
    EXPECT_TRUE(store_.Flags().refused);
    EXPECT_TRUE(factory_.created.empty());

    // The view's own thread still running: nothing at all, not even a refusal.
    store_.Flags().busy = false;
    store_.Flags().refused = false;
    Status().running = true;
    Press(AcquisitionAction::Acquire);
    EXPECT_FALSE(store_.Flags().refused);
    EXPECT_TRUE(factory_.created.empty());
    Status().running = false;
}

// Once the program is ending nothing starts, and the stop request a start would clear stays.
TEST_F(ControlAcquisitionTest, AfterTheFinalStopOnlyStopActs) {
    Record(100, 0.5f);
    Status().reviewCount = 50;
    control_.RequestFinalStop();
    for (AcquisitionAction action :
         {AcquisitionAction::Acquire, AcquisitionAction::View, AcquisitionAction::Back}) {
        Press(action);
        EXPECT_TRUE(factory_.created.empty()) << static_cast<int>(action);
        EXPECT_TRUE(store_.Flags().stopRequested) << static_cast<int>(action);
        EXPECT_FALSE(store_.IsBusy()) << static_cast<int>(action);
    }
    EXPECT_TRUE(display_.elapsedShown.empty());
    Press(AcquisitionAction::Stop);
    EXPECT_EQ(display_.elapsedShown.size(), 1u);
    EXPECT_TRUE(store_.Flags().stopRequested);
}

TEST_F(ControlAcquisitionTest, ViewAtTheNewestSampleStartsNothingAndShowsTheTotalTime) {
    Record(120, 0.02f);
    Press(AcquisitionAction::View);
    EXPECT_TRUE(factory_.created.empty());
    EXPECT_FALSE(store_.IsBusy());
    ASSERT_EQ(display_.elapsedShown.size(), 1u);
    EXPECT_EQ(display_.elapsedShown[0], Status().totalTime.load());
    EXPECT_NEAR(display_.elapsedShown[0], 2.4f, 1e-4f);
}

TEST_F(ControlAcquisitionTest, StopShowsTheTimeAtTheReviewPosition) {
    Record(100, 0.5f);
    Status().reviewCount = 4;
    Press(AcquisitionAction::Stop);
    EXPECT_TRUE(store_.Flags().stopRequested);
    ASSERT_EQ(display_.elapsedShown.size(), 1u);
    // The review position is the fourth newest sample: three newer intervals lie after it
    // (the walk starts at the next slot to write, which holds no sample yet).
    EXPECT_FLOAT_EQ(display_.elapsedShown[0], 50.0f - 3 * 0.5f);
}

TEST_F(ControlAcquisitionTest, BackOnAShortRecordingStopsAtTheOldestSample) {
    Record(300, 0.01f);  // 3 s
    PressBack();
    EXPECT_EQ(Status().reviewLimit, 300);
    EXPECT_EQ(Status().reviewCount, 300);
    EXPECT_TRUE(store_.Flags().reviewHold);
    ASSERT_EQ(display_.elapsedShown.size(), 1u);
    EXPECT_NEAR(display_.elapsedShown[0], 0.0f, 0.02f);
    EXPECT_NEAR(Status().reviewTime, display_.elapsedShown[0], 1e-6f);

    // Nothing older is left: a further press changes and shows nothing.
    const std::int32_t index = Status().reviewIndex;
    PressBack();
    EXPECT_EQ(Status().reviewCount, 300);
    EXPECT_EQ(Status().reviewIndex, index);
    EXPECT_EQ(display_.elapsedShown.size(), 1u);
}

TEST_F(ControlAcquisitionTest, BackTwiceOnALongRecordingGoesAboutTwentySecondsBack) {
    // A wrapped ring of 2000 samples at 50 ms: 100 s, the newest sample in slot 1199.
    Record(2000, 0.05f, /*wrapped=*/true, /*writeIndex=*/1200);
    PressBack();
    const std::int32_t afterFirst = Status().reviewCount;
    EXPECT_NEAR(afterFirst, 200, 1);
    PressBack();
    EXPECT_EQ(Status().reviewLimit, 1999);
    EXPECT_NEAR(Status().reviewCount, 2 * afterFirst, 1);
    EXPECT_EQ(Status().reviewIndex, SlotOf(1200 - Status().reviewCount, 2000));
    ASSERT_EQ(display_.elapsedShown.size(), 2u);
    EXPECT_NEAR(display_.elapsedShown[1], 100.0f - 20.0f, 0.06f);
    EXPECT_FLOAT_EQ(Status().reviewTime, display_.elapsedShown[1]);

    // With the hold set (a view switch), Back only shows the review time again.
    Press(AcquisitionAction::Back);
    EXPECT_NEAR(Status().reviewCount, 2 * afterFirst, 1);
    ASSERT_EQ(display_.elapsedShown.size(), 3u);
    EXPECT_FLOAT_EQ(display_.elapsedShown[2], display_.elapsedShown[1]);

    // The review window then replays from the review position.
    Press(AcquisitionAction::View);
    ASSERT_EQ(factory_.created.size(), 1u);
    EXPECT_EQ(factory_.created[0].mode, AcquisitionMode::Replay);
}

TEST_F(ControlAcquisitionTest, ClearDataSetForgetsOnlyThatRing) {
    Record(10, 0.1f);
    MarkLoaded(store_.PositionVelocity().control, 7, 1.0f);
    store_.ClearDataSet(DataFileKind::SetupStatus);
    EXPECT_EQ(Status().fill.WriteIndex(), 0);
    EXPECT_EQ(Status().totalTime, 0.0f);
    EXPECT_EQ(store_.PositionVelocity().control.fill.WriteIndex(), 7);
}

}  // namespace
}  // namespace korvalin
