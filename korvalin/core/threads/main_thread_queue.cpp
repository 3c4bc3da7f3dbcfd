/*
 * Passes calls from worker threads to the main thread and holds each worker for as long as its
 * kind of call demands. Both kinds go through Queue, which appends an entry and waits on a
 * condition; RunWaiting takes entries from the front and runs them unlocked, and Settle records
 * the outcome and wakes the workers. Shutdown settles what is still queued as not run.
 */
#include "core/threads/main_thread_queue.h"

#include "core/threads/main_thread_check.h"

namespace korvalin {

bool MainThreadQueue::RunHere(const std::function<void()>& call) {
    // The lock is released again before the call runs, so the call may itself use the queue. It
    // runs ahead of calls already waiting.
    if (IsShutDown()) {
        return false;
    }
    call();
    return true;
}

bool MainThreadQueue::Queue(Entry entry, const std::function<void()>& wake,
                            const std::function<bool()>& settled) {
    std::unique_lock lock(mutex_);
    if (guarded_.shutDown) {
        return false;
    }
    if (entry.lane) {
        ++entry.lane->waiting;
    }
    guarded_.queue.push_back(std::move(entry));
    // Woken outside the lock, so the main thread never wakes only to wait for this worker's lock.
    lock.unlock();
    queued_.notify_all();
    if (wake) {
        wake();
    }
    lock.lock();
    // Returning true means the entry was queued, not that it ran: a shutdown can end this wait
    // too, so both callers check for that afterwards.
    finished_.wait(lock, settled);
    return true;
}

bool MainThreadQueue::QueueAndWait(const std::function<void()>& call,
                                   const std::function<void()>& wake) {
    Request request{&call};
    // `ran` was written under the lock before `finished` ended the wait.
    return Queue(Entry{&request, {}, {}}, wake, [&] { return request.finished; }) && request.ran;
}

bool MainThreadQueue::QueueAndGoOn(std::function<void()> call, const std::function<void()>& wake,
                                   const std::shared_ptr<HandOverLane>& lane) {
    const bool queued = Queue(Entry{nullptr, std::move(call), lane}, wake, [&] {
        // With a limit of 1, a first hand-over makes the count 1 and the worker goes on; a second
        // makes it 2 and waits for one to finish. With 0 it waits for its own. The shutdown test
        // frees the worker even if a running hand-over is still counted.
        return lane->waiting <= handOversAhead_ || guarded_.shutDown;
    });
    return queued && !IsShutDown();
}

void MainThreadQueue::Settle(Entry& entry, bool ran) {
    if (entry.request != nullptr) {
        entry.request->ran = ran;
        entry.request->finished = true;
    } else {
        // Counted down after the call, so a hand-over being run still counts as waiting.
        --entry.lane->waiting;
    }
    // Wakes all, since workers with different conditions wait here and a single wake-up could
    // reach the wrong one.
    finished_.notify_all();
}

void MainThreadQueue::Run(Entry& entry) {
    // The worker is released even when the call throws.
    struct Release {
        MainThreadQueue& queue;
        Entry& entry;
        ~Release() {
            // Locks only after the call has returned or thrown. A call that threw is marked as run
            // too, and its exception goes on to the caller of RunWaiting.
            std::lock_guard lock(queue.mutex_);
            queue.Settle(entry, true);
        }
    } release{*this, entry};
    if (entry.request != nullptr) {
        (*entry.request->call)();
    } else {
        entry.handedOver();
    }
}

int MainThreadQueue::RunWaiting() {
    AssertMainThread();
    int ran = 0;
    for (;;) {
        Entry entry;
        {
            std::lock_guard lock(mutex_);
            // Tested again before each entry, so calls queued meanwhile are run as well, and a
            // call that shuts the queue down ends the loop.
            if (guarded_.queue.empty() || guarded_.shutDown) {
                return ran;
            }
            entry = std::move(guarded_.queue.front());
            guarded_.queue.pop_front();
        }
        Run(entry);
        ++ran;
    }
}

void MainThreadQueue::WaitForCalls(std::chrono::milliseconds timeout) {
    AssertMainThread();
    std::unique_lock lock(mutex_);
    queued_.wait_for(lock, timeout, [&] { return !guarded_.queue.empty() || guarded_.shutDown; });
}

void MainThreadQueue::Shutdown() {
    std::lock_guard lock(mutex_);
    guarded_.shutDown = true;
    for (Entry& entry : guarded_.queue) {
        Settle(entry, false);
    }
    // Destroys the dropped calls with mutex_ held, so destructors of what they captured must not
    // call back into this queue.
    guarded_.queue.clear();
    queued_.notify_all();
}

bool MainThreadQueue::IsShutDown() const {
    std::lock_guard lock(mutex_);
    return guarded_.shutDown;
}

int MainThreadQueue::WaitingCalls() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(guarded_.queue.size());
}

}  // namespace korvalin
