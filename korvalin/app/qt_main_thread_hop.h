#pragma once
// The program's main-thread hop: a worker's call waits in a queue until the GUI thread's event
// loop runs it, and the worker blocks until then. Shutdown refuses every waiting and every
// later call, so a worker blocked here is released instead of holding up the exit.
//
// The wake-up is an eventfd watched by a socket notifier on the GUI thread: the worker touches
// nothing of Qt, and the queue itself is guarded by a mutex of ours.

#include <QObject>
#include <QSocketNotifier>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "korvalin/main_thread_hop.h"

namespace korvalin {

class QtMainThreadHop final : public QObject, public MainThreadHop {
    Q_OBJECT

  public:
    // Create on the GUI thread.
    explicit QtMainThreadHop(QObject* parent = nullptr);
    ~QtMainThreadHop() override;

    bool RunAndWait(const std::function<void()>& call) override;

    // GUI thread. Refuses waiting and later calls; their callers get false. Destroy the hop only
    // after the workers that use it have ended.
    void Shutdown();
    bool IsShutDown() const;
    // Calls queued and not yet run or refused.
    int WaitingCalls() const;

  private:
    enum class State { Waiting, Ran, Refused };
    struct Request {
        const std::function<void()>* call;
        State state = State::Waiting;
    };

    bool OnGuiThread() const;
    void RunQueued();

    // What the workers and the GUI thread share: only under mutex_, as is the state of every
    // Request in it.
    struct Queue {
        std::deque<std::shared_ptr<Request>> requests;
        bool shutDown = false;
    };

    int wakeFd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    mutable std::mutex mutex_;
    Queue queue_;                       // guarded by mutex_
    std::condition_variable finished_;  // waits on mutex_ for a Request's state to change
};

}  // namespace korvalin
