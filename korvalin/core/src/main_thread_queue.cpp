#include "korvalin/main_thread_queue.h"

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
    if (shutDown_) {
        return false;
    }
    queue_.push_back(&request);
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
    int ran = 0;
    for (;;) {
        Request* request = nullptr;
        {
            std::lock_guard lock(mutex_);
            if (queue_.empty() || shutDown_) {
                return ran;
            }
            request = queue_.front();
            queue_.pop_front();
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
    std::unique_lock lock(mutex_);
    queued_.wait_for(lock, timeout, [&] { return !queue_.empty() || shutDown_; });
}

void MainThreadQueue::Shutdown() {
    std::lock_guard lock(mutex_);
    shutDown_ = true;
    for (Request* request : queue_) {
        Finish(*request, false);
    }
    queue_.clear();
    queued_.notify_all();
}

bool MainThreadQueue::IsShutDown() const {
    std::lock_guard lock(mutex_);
    return shutDown_;
}

int MainThreadQueue::WaitingCalls() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(queue_.size());
}

}  // namespace korvalin
