#include "korvalin/queued_main_thread_hop.h"

namespace korvalin {

namespace {
// While the queue is empty the pump wakes this often to test its condition again.
constexpr auto kIdleRecheck = std::chrono::milliseconds(2);
}  // namespace

QueuedMainThreadHop::QueuedMainThreadHop() : mainThread_(std::this_thread::get_id()) {}

QueuedMainThreadHop::~QueuedMainThreadHop() {
    Shutdown();
}

bool QueuedMainThreadHop::RunAndWait(const std::function<void()>& call) {
    if (std::this_thread::get_id() == mainThread_) {
        {
            std::lock_guard lock(mutex_);
            if (queue_.shutDown) {
                return false;
            }
        }
        call();
        return true;
    }
    Request request{&call};
    std::unique_lock lock(mutex_);
    if (queue_.shutDown) {
        return false;
    }
    queue_.requests.push_back(&request);
    queued_.notify_all();
    finished_.wait(lock, [&] { return request.finished; });
    return request.ran;
}

int QueuedMainThreadHop::Pump() {
    int ran = 0;
    std::unique_lock lock(mutex_);
    while (!queue_.requests.empty() && !queue_.shutDown) {
        Request* request = queue_.requests.front();
        queue_.requests.pop_front();
        lock.unlock();
        (*request->call)();
        lock.lock();
        request->ran = true;
        request->finished = true;
        finished_.notify_all();
        ++ran;
    }
    return ran;
}

bool QueuedMainThreadHop::PumpUntil(const std::function<bool()>& done,
                                    std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        Pump();
        if (done()) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::unique_lock lock(mutex_);
        queued_.wait_for(lock, kIdleRecheck,
                         [&] { return !queue_.requests.empty() || queue_.shutDown; });
    }
}

void QueuedMainThreadHop::Shutdown() {
    std::lock_guard lock(mutex_);
    queue_.shutDown = true;
    for (Request* request : queue_.requests) {
        request->finished = true;
    }
    queue_.requests.clear();
    finished_.notify_all();
    queued_.notify_all();
}

}  // namespace korvalin
