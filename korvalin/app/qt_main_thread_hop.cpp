/*
 * Lets worker threads run a call on the GUI thread and wait for it to finish. A worker queues its
 * request under the mutex and writes to an eventfd; a socket notifier then runs the queue on the
 * GUI thread, which marks each request and wakes the waiting workers. Shutdown refuses what is
 * still queued and whatever comes later.
 */
#include "qt_main_thread_hop.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <QThread>
#include <cerrno>
#include <cstdint>
#include <system_error>

namespace korvalin {

QtMainThreadHop::QtMainThreadHop(QObject* parent) : QObject(parent) {
    // Non-blocking, so that neither the GUI thread's read nor a worker's write can hang on the
    // counter.
    wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd_ < 0) {
        throw std::system_error(errno, std::generic_category(), "eventfd");
    }
    notifier_ = std::make_unique<QSocketNotifier>(wakeFd_, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &QtMainThreadHop::RunQueued);
}

QtMainThreadHop::~QtMainThreadHop() {
    // Releases the workers still waiting, then drops the notifier before the descriptor it watches
    // is closed.
    Shutdown();
    notifier_.reset();
    ::close(wakeFd_);
}

bool QtMainThreadHop::OnGuiThread() const {
    return QThread::currentThread() == thread();
}

bool QtMainThreadHop::RunAndWait(const std::function<void()>& call) {
    // The GUI thread runs the call directly: waiting for its own queue would never end.
    if (OnGuiThread()) {
        if (IsShutDown()) {
            return false;
        }
        call();
        return true;
    }
    // Holds only a pointer to the caller's function, which stays valid because the caller waits
    // here until the request has run or been refused.
    auto request = std::make_shared<Request>(Request{&call});
    std::unique_lock lock(mutex_);
    if (queue_.shutDown) {
        return false;
    }
    queue_.requests.push_back(request);
    // Woken outside the lock, so the GUI thread never wakes only to wait for this worker's lock.
    lock.unlock();
    const std::uint64_t one = 1;
    // A full counter still wakes the notifier, so a failed write loses nothing.
    [[maybe_unused]] const auto written = ::write(wakeFd_, &one, sizeof one);
    lock.lock();
    finished_.wait(lock, [&] { return request->state != State::Waiting; });
    return request->state == State::Ran;
}

void QtMainThreadHop::RunQueued() {
    std::uint64_t count = 0;
    // One read resets the counter however many writes it holds: three quick requests may cause one
    // wake-up, so the loop below empties the whole queue.
    [[maybe_unused]] const auto read = ::read(wakeFd_, &count, sizeof count);
    for (;;) {
        std::shared_ptr<Request> request;
        {
            // Held only while taking a request, not during the call, so the call may itself use
            // this object.
            std::lock_guard lock(mutex_);
            if (queue_.requests.empty() || queue_.shutDown) {
                return;
            }
            request = queue_.requests.front();
            queue_.requests.pop_front();
        }
        // The worker is released even when the call throws.
        struct Release {
            QtMainThreadHop& hop;
            Request& request;
            ~Release() {
                std::lock_guard lock(hop.mutex_);
                request.state = State::Ran;
                hop.finished_.notify_all();
            }
        } release{*this, *request};
        (*request->call)();
    }
}

void QtMainThreadHop::Shutdown() {
    std::lock_guard lock(mutex_);
    queue_.shutDown = true;
    // Reaches only requests still queued. One already taken by RunQueued finishes, and its worker
    // gets true.
    for (auto& request : queue_.requests) {
        request->state = State::Refused;
    }
    queue_.requests.clear();
    finished_.notify_all();
}

bool QtMainThreadHop::IsShutDown() const {
    std::lock_guard lock(mutex_);
    return queue_.shutDown;
}

int QtMainThreadHop::WaitingCalls() const {
    // Counts queued requests only; the one being run has already left the queue.
    std::lock_guard lock(mutex_);
    return static_cast<int>(queue_.requests.size());
}

}  // namespace korvalin
