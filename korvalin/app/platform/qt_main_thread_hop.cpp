/*
 * Carries calls from worker threads to the GUI thread. A worker's call goes into the queue along
 * with a wake function that writes to the eventfd; the notifier then fires in the GUI thread's
 * event loop, and RunQueued runs what is waiting. Calls made on the GUI thread itself skip the
 * wake-up and go straight to the queue's RunHere.
 */
#include "platform/qt_main_thread_hop.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <QThread>
#include <cerrno>
#include <cstdint>
#include <system_error>

namespace korvalin {

QtMainThreadHop::QtMainThreadHop(QObject* parent) : QObject(parent) {
    // Non-blocking, so neither a worker's write to a full counter nor a read of an empty one can
    // hang its thread.
    wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd_ < 0) {
        throw std::system_error(errno, std::generic_category(), "eventfd");
    }
    notifier_ = std::make_unique<QSocketNotifier>(wakeFd_, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &QtMainThreadHop::RunQueued);
}

QtMainThreadHop::~QtMainThreadHop() {
    Shutdown();
    // The notifier goes before the descriptor is closed, so it never watches a closed or reused
    // number.
    notifier_.reset();
    ::close(wakeFd_);
}

bool QtMainThreadHop::OnGuiThread() const {
    return QThread::currentThread() == thread();
}

bool QtMainThreadHop::RunAndWait(const std::function<void()>& call) {
    // The GUI thread must not wait for its own event loop, which could not run the call meanwhile.
    if (OnGuiThread()) {
        return queue_.RunHere(call);
    }
    return queue_.QueueAndWait(call, [this] { Wake(); });
}

bool QtMainThreadHop::HandOver(std::function<void()> call,
                               const std::shared_ptr<HandOverLane>& lane) {
    if (OnGuiThread()) {
        return queue_.RunHere(call);
    }
    return queue_.QueueAndGoOn(
        std::move(call), [this] { Wake(); }, lane);
}

void QtMainThreadHop::Wake() {
    const std::uint64_t one = 1;
    // A full counter still wakes the notifier, so a failed write loses nothing.
    [[maybe_unused]] const auto written = ::write(wakeFd_, &one, sizeof one);
}

void QtMainThreadHop::RunQueued() {
    std::uint64_t count = 0;
    // One read sets the counter back to zero, however many wakes it holds. It comes before the
    // queue is run, so a call queued during the run raises the counter again; cleared afterwards,
    // that wake could be lost.
    [[maybe_unused]] const auto read = ::read(wakeFd_, &count, sizeof count);
    queue_.RunWaiting();
}

void QtMainThreadHop::Shutdown() {
    queue_.Shutdown();
}

bool QtMainThreadHop::IsShutDown() const {
    return queue_.IsShutDown();
}

int QtMainThreadHop::WaitingCalls() const {
    return queue_.WaitingCalls();
}

}  // namespace korvalin
