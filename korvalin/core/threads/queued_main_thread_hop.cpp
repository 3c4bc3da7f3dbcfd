/*
 * Sends calls to the thread that constructed the hop: made on that thread they run directly, made
 * on another they go into the queue until it pumps. No wake-up function is passed, because the
 * pumping thread sleeps on the queue's own condition. Destruction shuts the queue down, which
 * releases blocked callers.
 */
#include "core/threads/queued_main_thread_hop.h"

namespace korvalin {

namespace {
// While the queue is empty the pump wakes this often to test its condition again.
constexpr auto kIdleRecheck = std::chrono::milliseconds(2);
}  // namespace

QueuedMainThreadHop::QueuedMainThreadHop(HandOvers handOvers)
    : mainThread_(std::this_thread::get_id()), queue_(handOvers == HandOvers::Lockstep ? 0 : 1) {}

QueuedMainThreadHop::~QueuedMainThreadHop() {
    Shutdown();
}

bool QueuedMainThreadHop::RunAndWait(const std::function<void()>& call) {
    // Queuing from this thread would block it on a call that only its own pumping could run.
    if (std::this_thread::get_id() == mainThread_) {
        return queue_.RunHere(call);
    }
    // The pump waits on the queue itself: nothing else to wake.
    return queue_.QueueAndWait(call, {});
}

bool QueuedMainThreadHop::HandOver(std::function<void()> call,
                                   const std::shared_ptr<HandOverLane>& lane) {
    if (std::this_thread::get_id() == mainThread_) {
        return queue_.RunHere(call);
    }
    return queue_.QueueAndGoOn(std::move(call), {}, lane);
}

int QueuedMainThreadHop::Pump() {
    return queue_.RunWaiting();
}

bool QueuedMainThreadHop::PumpUntil(const std::function<bool()>& done,
                                    std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        Pump();
        // Tested before the deadline, so even a zero timeout pumps once and can succeed.
        if (done()) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        // A new call ends this sleep early. A worker that makes `done` true without queuing
        // anything sends no signal, so the short limit is what gets it noticed.
        queue_.WaitForCalls(kIdleRecheck);
    }
}

void QueuedMainThreadHop::Shutdown() {
    queue_.Shutdown();
}

int QueuedMainThreadHop::WaitingCalls() const {
    return queue_.WaitingCalls();
}

}  // namespace korvalin
