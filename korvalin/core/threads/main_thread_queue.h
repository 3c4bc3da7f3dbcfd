#pragma once
// The queue behind both main-thread hops (the window's and the one tests and the command-line
// tool pump): a worker's call waits here until the main thread runs it, and the worker blocks
// until then. Shutdown refuses every waiting and every later call, so a worker blocked here is
// released instead of holding up the exit. How the main thread learns of a new call is the
// hop's own business: it passes a wake-up, and may also wait here for calls.
//
// Shared between threads (all under mutex_):
//   field          writer                                reader            when
//   queue          workers (QueueAndWait), main thread   main thread,      any time
//                  (RunWaiting takes calls)              workers
//   shutDown       main thread (Shutdown), once          both              any time
//   Request state  main thread (Finish)                  its worker        while it waits

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace korvalin {

class MainThreadQueue {
  public:
    // The main thread's own call: runs at once unless the queue is shut down; true when it ran.
    bool RunHere(const std::function<void()>& call);
    // A worker's call: queued, `wake` run outside the lock, then blocks until the main thread
    // has run it (true) or the queue refused it (false).
    bool QueueAndWait(const std::function<void()>& call, const std::function<void()>& wake);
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

    void Finish(Request& request, bool ran);

    // What mutex_ guards; the Requests it points to are guarded by it too while queued.
    struct Guarded {
        std::deque<Request*> queue;
        bool shutDown = false;
    };

    mutable std::mutex mutex_;
    Guarded guarded_;
    std::condition_variable queued_;    // waits on mutex_: a call queued, or the shutdown
    std::condition_variable finished_;  // waits on mutex_: a Request finished
};

}  // namespace korvalin
