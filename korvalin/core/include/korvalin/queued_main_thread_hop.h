#pragma once
// A main-thread hop whose "main thread" is whichever thread created it and pumps it: calls wait
// in a queue until that thread runs Pump or PumpUntil. For tests and for running the core
// without a window.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "korvalin/main_thread_hop.h"

namespace korvalin {

class QueuedMainThreadHop final : public MainThreadHop {
  public:
    QueuedMainThreadHop();
    ~QueuedMainThreadHop() override;
    QueuedMainThreadHop(const QueuedMainThreadHop&) = delete;
    QueuedMainThreadHop& operator=(const QueuedMainThreadHop&) = delete;

    bool RunAndWait(const std::function<void()>& call) override;

    // Main thread only. Runs the calls waiting now; returns how many ran.
    int Pump();
    // Main thread only. Pumps until `done` holds (checked after every pump) or `timeout` of
    // real time has passed; true when `done` held. Sleeps while nothing is queued.
    bool PumpUntil(const std::function<bool()>& done,
                   std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // Refuses every waiting and every later call, releasing their callers.
    void Shutdown();

  private:
    struct Request {
        const std::function<void()>* call;
        bool finished = false;
        bool ran = false;
    };

    // What the workers and the pumping thread share: only under mutex_, as are `finished` and
    // `ran` of every Request in it.
    struct Queue {
        std::deque<Request*> requests;
        bool shutDown = false;
    };

    std::thread::id mainThread_;
    std::mutex mutex_;
    Queue queue_;                       // guarded by mutex_
    std::condition_variable queued_;    // waits on mutex_ for a request or the shutdown
    std::condition_variable finished_;  // waits on mutex_ for a Request to finish
};

}  // namespace korvalin
