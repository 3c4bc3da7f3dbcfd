#include "core/threads/main_thread_queue.h"

#include "core/threads/main_thread_check.h"

namespace korvalin {

bool MainThreadQueue::RunHere(const std::function<void()>& call) {
    if (IsShutDown()) {
        return false;
    }
    call();
    return true;
}

bool MainThreadQueue::QueueAndWait(const std::function<void()>& call,
                                   const std::function<void()>& wake) {
    Request request{&call};
    std::unique_lock lock(mutex_);
    if (guarded_.shutDown) {
        return false;
    }
    guarded_.queue.push_back(&request);
    // Woken outside the lock, so the main thread never wakes only to wait for this worker's lock.
    lock.unlock();
    queued_.notify_all();
    if (wake) {
        wake();
    }
    lock.lock();
    finished_.wait(lock, [&] { return request.finished; });
    return request.ran;
}

void MainThreadQueue::Finish(Request& request, bool ran) {
    request.ran = ran;
    request.finished = true;
    finished_.notify_all();
}

int MainThreadQueue::RunWaiting() {
    AssertMainThread();
    int ran = 0;
    for (;;) {
        Request* request = nullptr;
        {
            std::lock_guard lock(mutex_);
            if (guarded_.queue.empty() || guarded_.shutDown) {
                return ran;
            }
            request = guarded_.queue.front();
            guarded_.queue.pop_front();
        }
        // The worker is released even when the call throws.
        struct Release {
            MainThreadQueue& queue;
            Request& request;
            ~Release() {
                std::lock_guard lock(queue.mutex_);
                queue.Finish(request, true);
            }
        } release{*this, *request};
        (*request->call)();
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
    for (Request* request : guarded_.queue) {
        Finish(*request, false);
    }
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
