#pragma once
// A main-thread hop whose "main thread" is whichever thread created it and pumps it: calls wait
// in a queue until that thread runs Pump or PumpUntil. For tests and for running the core
// without a window.

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "core/threads/main_thread_hop.h"
#include "core/threads/main_thread_queue.h"

namespace korvalin {

class QueuedMainThreadHop final : public MainThreadHop {
  public:
    // Lockstep holds every hand-over's worker until the call has run, as a blocking call
    // does: for a test whose display steps decide what the worker does next.
    enum class HandOvers { GoOn, Lockstep };

    explicit QueuedMainThreadHop(HandOvers handOvers = HandOvers::GoOn);
    ~QueuedMainThreadHop() override;
    QueuedMainThreadHop(const QueuedMainThreadHop&) = delete;
    QueuedMainThreadHop& operator=(const QueuedMainThreadHop&) = delete;

    bool RunAndWait(const std::function<void()>& call) override;
    bool HandOver(std::function<void()> call, const std::shared_ptr<HandOverLane>& lane) override;

    // Main thread only. Runs the calls waiting now; returns how many ran.
    int Pump();
    // Main thread only. Pumps until `done` holds (checked after every pump) or `timeout` of
    // real time has passed; true when `done` held. Sleeps while nothing is queued.
    bool PumpUntil(const std::function<bool()>& done,
                   std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // Refuses every waiting and every later call, releasing their callers.
    void Shutdown();
    // Calls queued and not yet run or refused.
    int WaitingCalls() const;

  private:
    std::thread::id mainThread_;
    MainThreadQueue queue_;
};

}  // namespace korvalin
