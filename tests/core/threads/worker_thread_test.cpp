/*
 * Runs real worker threads against a queued main thread hop and checks which thread ran which
 * handler, and in what order. A probe thread writes what it sees into a shared record that
 * outlives it, since the thread deletes itself and cannot be asked afterwards. The test body plays
 * the main thread: it either pumps the hop, which lets the worker finish normally, or shuts it
 * down, which releases a blocked worker. Results are read after all workers have ended, so the
 * plain fields need no lock.
 */
#include "core/threads/worker_thread.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/threads/queued_main_thread_hop.h"
#include "wait_until.h"

namespace korvalin {
namespace {

using std::chrono::seconds;

// Records, in order, which thread ran what. The log is touched by the worker only before its
// first Synchronize and after the hop has handed control back, so the hop orders it.
struct Trace {
    std::vector<std::string> events;
    std::thread::id executeThread;
    std::thread::id synchronizedThread;
    std::thread::id terminateThread;
    std::thread::id goneThread;
    int niceInExecute = 0;
    // Starts as true so that a false after shutdown proves the worker stored the result of
    // Synchronize; mainThreadGone starts as false for the same reason.
    bool synchronizeResult = true;
    bool mainThreadGone = false;
    std::atomic<bool> executing{false};
    std::atomic<bool> deleted{false};
};

class WorkerProbeThread final : public WorkerThread {
  public:
    WorkerProbeThread(MainThreadHop& hop, Trace& trace) : WorkerThread(hop), trace_(trace) {}
    // This body runs before the base class destructor, so the flag alone does not mean that the
    // thread has ended. The tests therefore wait for all workers as well.
    ~WorkerProbeThread() override { trace_.deleted = true; }

  private:
    void Execute() override {
        trace_.executeThread = std::this_thread::get_id();
        errno = 0;
        // Linux keeps a nice value per thread, so the kernel thread id is needed to read this
        // worker's own.
        trace_.niceInExecute =
            ::getpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)));
        trace_.events.push_back("execute");
        trace_.executing = true;
        // Blocks until the main thread has run the call, or returns false without running it when
        // the hop is shut down.
        trace_.synchronizeResult = Synchronize([this] {
            trace_.synchronizedThread = std::this_thread::get_id();
            trace_.events.push_back("synchronized");
        });
    }
    void OnTerminate() override {
        trace_.terminateThread = std::this_thread::get_id();
        trace_.events.push_back("terminate");
    }
    void OnMainThreadGone() override {
        trace_.goneThread = std::this_thread::get_id();
        trace_.mainThreadGone = MainThreadGone();
        trace_.events.push_back("gone");
    }

    Trace& trace_;
};

TEST(WorkerThreadTest, CallsRunOnTheMainThreadAndTheThreadDeletesItself) {
    QueuedMainThreadHop hop;
    Trace trace;
    (new WorkerProbeThread(hop, trace))->Start();
    ASSERT_TRUE(hop.PumpUntil([&] { return trace.deleted.load(); }));
    ASSERT_TRUE(WorkerThread::WaitUntilAllEnded(seconds(5)));

    EXPECT_EQ(trace.events, (std::vector<std::string>{"execute", "synchronized", "terminate"}));
    EXPECT_NE(trace.executeThread, std::this_thread::get_id());
    EXPECT_EQ(trace.synchronizedThread, std::this_thread::get_id());
    EXPECT_EQ(trace.terminateThread, std::this_thread::get_id());
    EXPECT_TRUE(trace.synchronizeResult);
}

TEST(WorkerThreadTest, ShutdownReleasesAWorkerWaitingInSynchronize) {
    Trace trace;
    {
        // The inner scope destroys the hop after the worker has ended but before the record is
        // checked.
        QueuedMainThreadHop hop;
        (new WorkerProbeThread(hop, trace))->Start();
        // Nobody pumps: the worker waits in Synchronize until the main thread shuts down.
        ASSERT_TRUE(testing_support::WaitUntil([&] { return hop.WaitingCalls() == 1; }));
        hop.Shutdown();
        ASSERT_TRUE(WorkerThread::WaitUntilAllEnded(seconds(5)));
    }
    EXPECT_TRUE(trace.deleted);
    EXPECT_FALSE(trace.synchronizeResult);
    // No handler on the main thread at shutdown: the thread's own ending instead, on itself.
    EXPECT_EQ(trace.events, (std::vector<std::string>{"execute", "gone"}));
    EXPECT_EQ(trace.goneThread, trace.executeThread);
    EXPECT_TRUE(trace.mainThreadGone);
}

TEST(WorkerThreadTest, PriorityIsAppliedWhereAllowedAndNeverFails) {
    struct Case {
        ThreadPriority priority;
        bool alwaysAllowed;  // lowering needs no privileges
    };
    const Case cases[] = {{ThreadPriority::Lowest, true},
                          {ThreadPriority::Normal, true},
                          {ThreadPriority::Highest, false}};
    for (const Case& c : cases) {
        QueuedMainThreadHop hop;
        Trace trace;
        auto* thread = new WorkerProbeThread(hop, trace);
        // Set before Start so that the priority is in place when Execute reads it. After Start the
        // object may delete itself at any moment, so the pointer is not used again.
        thread->SetPriority(c.priority);
        thread->Start();
        ASSERT_TRUE(hop.PumpUntil([&] { return trace.deleted.load(); }));
        ASSERT_TRUE(WorkerThread::WaitUntilAllEnded(seconds(5)));
        if (c.alwaysAllowed) {
            EXPECT_EQ(trace.niceInExecute, NiceValue(c.priority));
        } else {
            // Raising priority needs a privilege. Where it is refused the worker must still run,
            // at the default nice value of 0.
            EXPECT_TRUE(trace.niceInExecute == NiceValue(c.priority) || trace.niceInExecute == 0)
                << trace.niceInExecute;
        }
    }
}

}  // namespace
}  // namespace korvalin
