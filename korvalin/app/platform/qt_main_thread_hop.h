#pragma once
// The program's main-thread hop: a worker's call waits in a MainThreadQueue until the GUI
// thread's event loop runs it; a blocking call holds its worker until then, a hand-over only
// while its lane has an earlier one waiting. Shutdown refuses every waiting
// and every later call, so a worker blocked here is released instead of holding up the exit.
//
// The wake-up is an eventfd watched by a socket notifier on the GUI thread: the worker touches
// nothing of Qt, and the queue is guarded by a mutex of its own.

#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <memory>

#include "core/threads/main_thread_hop.h"
#include "core/threads/main_thread_queue.h"

namespace korvalin {

class QtMainThreadHop final : public QObject, public MainThreadHop {
    Q_OBJECT

  public:
    // Create on the GUI thread.
    explicit QtMainThreadHop(QObject* parent = nullptr);
    ~QtMainThreadHop() override;

    bool RunAndWait(const std::function<void()>& call) override;
    bool HandOver(std::function<void()> call, const std::shared_ptr<HandOverLane>& lane) override;

    // GUI thread. Refuses waiting and later calls; their callers get false. Destroy the hop only
    // after the workers that use it have ended.
    void Shutdown();
    bool IsShutDown() const;
    // Calls queued and not yet run or refused.
    int WaitingCalls() const;

  private:
    bool OnGuiThread() const;
    void Wake();
    void RunQueued();

    int wakeFd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    MainThreadQueue queue_;
};

}  // namespace korvalin
