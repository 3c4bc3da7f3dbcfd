// Hand-overs to the main thread: they run in the order the worker made them, mixed with
// blocking calls, while the worker runs at most one hand-over ahead; shutdown drops what waits
// and releases the worker.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "core/threads/queued_main_thread_hop.h"
#include "core/threads/worker_thread.h"
#include "wait_until.h"

namespace korvalin {
namespace {

using std::chrono::seconds;

// What the main thread saw: the numbers of the calls it ran, in order. Main thread only.
struct MainThreadLog {
    std::thread::id mainThread = std::this_thread::get_id();
    std::vector<int> ran;
    bool offMainThread = false;

    void Record(int call) {
        offMainThread = offMainThread || std::this_thread::get_id() != mainThread;
        ran.push_back(call);
    }
};

// Model: a worker makes a random mix of hand-overs and blocking calls while the main thread
// pumps at a random pace. Every call runs once, on the main thread, in the order made, with the
// value it was handed; and whenever a hand-over returns, at most that one is still waiting.
TEST(HandOverTest, RandomMixesRunInOrderWithTheWorkerAtMostOneAhead) {
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        QueuedMainThreadHop hop;
        MainThreadLog log;
        std::atomic<int> ranCalls{0};
        std::atomic<int> mostAhead{0};
        constexpr int kCalls = 400;
        std::thread worker([&] {
            std::mt19937 random(seed);
            const auto lane = std::make_shared<HandOverLane>();
            for (int call = 0; call < kCalls; ++call) {
                const auto record = [&log, &ranCalls, call] {
                    log.Record(call);
                    ++ranCalls;
                };
                if (random() % 4 == 0) {
                    ASSERT_TRUE(hop.RunAndWait(record));
                    EXPECT_EQ(ranCalls.load(), call + 1);
                } else {
                    ASSERT_TRUE(hop.HandOver(record, lane));
                    const int ahead = call + 1 - ranCalls.load();
                    mostAhead = std::max(mostAhead.load(), ahead);
                }
            }
        });
        // Pumps in bursts of random length, so that calls pile up or find the queue empty.
        std::mt19937 pace(seed * 7919u);
        const auto deadline = std::chrono::steady_clock::now() + seconds(30);
        while (!hop.PumpUntil([&] { return ranCalls.load() == kCalls; },
                              std::chrono::milliseconds(pace() % 3)) &&
               std::chrono::steady_clock::now() < deadline) {
        }
        worker.join();

        std::vector<int> expected(kCalls);
        for (int call = 0; call < kCalls; ++call) {
            expected[static_cast<std::size_t>(call)] = call;
        }
        EXPECT_EQ(log.ran, expected);
        EXPECT_FALSE(log.offMainThread);
        EXPECT_LE(mostAhead.load(), 1);
    }
}

// The first hand-over leaves the worker free; the second waits until the main thread has run
// the first; a lockstep hop holds the worker at every hand-over.
TEST(HandOverTest, TheWorkerWaitsOnlyWhenAHandOverIsStillWaiting) {
    struct Case {
        QueuedMainThreadHop::HandOvers pace;
        int freeHandOvers;  // hand-overs that return while nobody pumps
    };
    for (const Case c : {Case{QueuedMainThreadHop::HandOvers::GoOn, 1},
                         Case{QueuedMainThreadHop::HandOvers::Lockstep, 0}}) {
        QueuedMainThreadHop hop(c.pace);
        std::atomic<int> returned{0};
        int ran = 0;
        std::thread worker([&] {
            const auto lane = std::make_shared<HandOverLane>();
            for (int call = 0; call < 3; ++call) {
                EXPECT_TRUE(hop.HandOver([&ran] { ++ran; }, lane));
                ++returned;
            }
        });
        const int queued = c.freeHandOvers + 1;
        ASSERT_TRUE(testing_support::WaitUntil([&] { return hop.WaitingCalls() == queued; }));
        EXPECT_EQ(returned.load(), c.freeHandOvers);
        EXPECT_EQ(ran, 0);
        ASSERT_TRUE(hop.PumpUntil([&] { return returned.load() == 3; }));
        worker.join();
        hop.Pump();
        EXPECT_EQ(ran, 3);
    }
}

// A worker that hands over two display steps and then ends: its termination handler comes
// after both, and after shutdown nothing of what waited runs.
class HandingOverThread final : public WorkerThread {
  public:
    HandingOverThread(MainThreadHop& hop, std::vector<int>& log, std::atomic<bool>& deleted,
                      std::atomic<int>& handedOver)
        : WorkerThread(hop), log_(log), deleted_(deleted), handedOver_(handedOver) {}
    ~HandingOverThread() override { deleted_ = true; }

  private:
    void Execute() override {
        for (int step = 1; step <= 3 && !MainThreadGone(); ++step) {
            // By value: the loop moves on while the main thread has yet to run it.
            HandOver([&log = log_, step] { log.push_back(step); });
            ++handedOver_;
        }
    }
    void OnTerminate() override { log_.push_back(0); }

    std::vector<int>& log_;
    std::atomic<bool>& deleted_;
    std::atomic<int>& handedOver_;
};

TEST(HandOverTest, TheTerminationHandlerRunsAfterEveryHandOver) {
    QueuedMainThreadHop hop;
    std::vector<int> log;
    std::atomic<bool> deleted{false};
    std::atomic<int> handedOver{0};
    (new HandingOverThread(hop, log, deleted, handedOver))->Start();
    ASSERT_TRUE(hop.PumpUntil([&] { return deleted.load(); }));
    ASSERT_TRUE(WorkerThread::WaitUntilAllEnded(seconds(5)));
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 0}));
}

TEST(HandOverTest, ShutdownDropsWaitingHandOversAndReleasesTheWorker) {
    std::vector<int> log;
    std::atomic<bool> deleted{false};
    std::atomic<int> handedOver{0};
    {
        QueuedMainThreadHop hop;
        (new HandingOverThread(hop, log, deleted, handedOver))->Start();
        // Nobody pumps: the first hand-over returned, the second waits for it.
        ASSERT_TRUE(testing_support::WaitUntil([&] { return hop.WaitingCalls() == 2; }));
        hop.Shutdown();
        ASSERT_TRUE(WorkerThread::WaitUntilAllEnded(seconds(5)));
        EXPECT_EQ(hop.WaitingCalls(), 0);
        EXPECT_EQ(hop.Pump(), 0);
    }
    EXPECT_TRUE(deleted);
    EXPECT_TRUE(log.empty());
    // The refused hand-over ended the loop: no third one was made.
    EXPECT_EQ(handedOver.load(), 2);
}

}  // namespace
}  // namespace korvalin
