#pragma once
// How a worker thread gets a call run on the main thread. The program hands in a queued
// invocation into its event loop; tests hand in a queue they pump themselves.
//
// Two kinds of call share one queue, so they run in the order they were made:
// - RunAndWait blocks the worker until its call has run: for a step whose answer the worker
//   needs before it goes on.
// - HandOver queues a call that owns what it reads (captured by value) and lets the worker go
//   on with the line at once; the worker waits only while the main thread is more than one
//   hand-over behind it, so a slow display holds the line back by one step at most.

#include <functional>
#include <memory>

namespace korvalin {

// One worker's hand-overs that the main thread has not yet run. The hop guards the count; the
// queue shares the lane so that it outlives a worker whose last hand-overs are dropped.
struct HandOverLane {
    int waiting = 0;
};

class MainThreadHop {
  public:
    virtual ~MainThreadHop() = default;

    // Runs `call` on the main thread and returns once it has run: true. Returns false without
    // running it when the main thread takes no more calls (the program is shutting down), so
    // that a worker waiting here is released instead of blocking the shutdown. Called on the
    // main thread itself, it runs `call` at once.
    virtual bool RunAndWait(const std::function<void()>& call) = 0;

    // Queues `call` on `lane` and returns without waiting for it unless the main thread has
    // not yet run the lane's previous hand-over. False when the main thread takes no more calls
    // (`call` is then dropped). Called on the main thread itself, it runs `call` at once.
    virtual bool HandOver(std::function<void()> call,
                          const std::shared_ptr<HandOverLane>& lane) = 0;
};

}  // namespace korvalin
