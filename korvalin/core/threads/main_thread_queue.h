#pragma once
// The queue behind both main-thread hops (the window's and the one tests and the command-line
// tool pump): a worker's call waits here until the main thread runs it. A blocking call holds its
// worker until then; a hand-over owns its call and holds its worker only while the lane has an
// earlier hand-over waiting too. Both kinds run in the order they were queued. Shutdown refuses
// every waiting and every later call and drops the hand-overs, so a worker blocked here is
// released instead of holding up the exit. How the main thread learns of a new call is the
// hop's own business: it passes a wake-up, and may also wait here for calls.
//
// Shared between threads (all under mutex_):
//   field          writer                                reader            when
//   queue          workers (QueueAndWait, QueueAndGoOn), main thread,      any time
//                  main thread (RunWaiting takes calls)  workers
//   shutDown       main thread (Shutdown), once          both              any time
//   Request state  main thread (Settle)                  its worker        while it waits
//   lane counts    workers (QueueAndGoOn), main thread   both              any time

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "core/threads/main_thread_hop.h"

namespace korvalin {

class MainThreadQueue {
  public:
    // `handOversAhead`: how many hand-overs a lane may hold before its worker waits; 1 lets
    // a worker run one step ahead of the main thread, 0 keeps it in lockstep.
    explicit MainThreadQueue(int handOversAhead = 1) : handOversAhead_(handOversAhead) {}

    // The main thread's own call: runs at once unless the queue is shut down; true when it ran.
    bool RunHere(const std::function<void()>& call);
    // A worker's call: queued, `wake` run outside the lock, then blocks until the main thread
    // has run it (true) or the queue refused it (false).
    bool QueueAndWait(const std::function<void()>& call, const std::function<void()>& wake);
    // A worker's hand-over: queued on `lane`, `wake` run outside the lock; returns at once
    // unless the lane holds an earlier hand-over that has not yet run, then once it has. False
    // when the queue refused or dropped it.
    bool QueueAndGoOn(std::function<void()> call, const std::function<void()>& wake,
                      const std::shared_ptr<HandOverLane>& lane);
    // Main thread. Runs the calls waiting now, in order; returns how many ran. A call that
    // throws still releases its worker.
    int RunWaiting();
    // Main thread. Returns once a call waits, the queue is shut down, or `timeout` has passed.
    void WaitForCalls(std::chrono::milliseconds timeout);
    // Refuses every waiting and every later call; their callers get false.
    void Shutdown();
    bool IsShutDown() const;
    // Calls queued and not yet run or refused.
    int WaitingCalls() const;

  private:
    // Lives on the waiting worker's stack: the worker leaves only once `finished` is set.
    struct Request {
        const std::function<void()>* call;
        bool finished = false;
        bool ran = false;
    };

    // A blocking call (`request`) or a hand-over (`handedOver` on `lane`).
    struct Entry {
        Request* request = nullptr;
        std::function<void()> handedOver;
        std::shared_ptr<HandOverLane> lane;
    };

    // Queues `entry` (counting it on its lane), wakes the main thread outside the lock, then
    // waits on finished_ until `settled` holds, which is checked under mutex_. False, without
    // queuing, when the queue is shut down.
    bool Queue(Entry entry, const std::function<void()>& wake,
               const std::function<bool()>& settled);
    // Under mutex_: the entry has run or was refused.
    void Settle(Entry& entry, bool ran);
    void Run(Entry& entry);

    // What mutex_ guards; the Requests and lanes its entries point to are guarded by it too
    // while queued.
    struct Guarded {
        std::deque<Entry> queue;
        bool shutDown = false;
    };

    const int handOversAhead_;
    mutable std::mutex mutex_;
    Guarded guarded_;
    std::condition_variable queued_;    // waits on mutex_: a call queued, or the shutdown
    std::condition_variable finished_;  // waits on mutex_: an entry ran or was refused
};

}  // namespace korvalin
