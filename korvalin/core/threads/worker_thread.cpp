#include "core/threads/worker_thread.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace korvalin {

namespace {

// Workers delete themselves, so nobody can join them; shutdown waits on this count instead.
struct AliveWorkers {
    std::mutex mutex;
    std::condition_variable ended;  // waits on mutex for count to fall
    int count = 0;                  // guarded by mutex
};

AliveWorkers& Workers() {
    static AliveWorkers workers;
    return workers;
}

void CountStarted() {
    std::lock_guard lock(Workers().mutex);
    ++Workers().count;
}

void CountEnded() {
    std::lock_guard lock(Workers().mutex);
    --Workers().count;
    Workers().ended.notify_all();
}

}  // namespace

WorkerThread::WorkerThread(MainThreadHop& hop) : hop_(hop) {}

void WorkerThread::Start() {
    CountStarted();
    try {
        std::thread([this] { Run(); }).detach();
    } catch (...) {
        CountEnded();
        throw;
    }
}

void WorkerThread::Run() {
    // Refused when raising needs privileges the user lacks; the thread then runs at Normal.
    ApplyToCallingThread(priority_);
    Execute();
    if (!Synchronize([this] { OnTerminate(); })) {
        OnMainThreadGone();
    }
    delete this;
    CountEnded();
}

bool WorkerThread::Synchronize(const std::function<void()>& call) {
    const bool ran = hop_.RunAndWait(call);
    if (!ran) {
        mainThreadGone_ = true;
    }
    return ran;
}

bool WorkerThread::HandOver(std::function<void()> call) {
    const bool queued = hop_.HandOver(std::move(call), lane_);
    if (!queued) {
        mainThreadGone_ = true;
    }
    return queued;
}

int WorkerThread::Alive() {
    std::lock_guard lock(Workers().mutex);
    return Workers().count;
}

bool WorkerThread::WaitUntilAllEnded(std::chrono::milliseconds timeout) {
    std::unique_lock lock(Workers().mutex);
    return Workers().ended.wait_for(lock, timeout, [] { return Workers().count == 0; });
}

}  // namespace korvalin
