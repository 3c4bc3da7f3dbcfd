#pragma once
// The base of every worker thread: created suspended with a priority, Execute on its own
// thread, Synchronize to run a call on the main thread and wait for it, HandOver to queue one
// and go on, a termination handler on the main thread after Execute (after every hand-over),
// and self-deletion after that.
//
//   auto thread = std::make_unique<MyThread>(hop, ...);   // suspended; owned by the caller
//   thread->SetPriority(ThreadPriority::Highest);
//   thread.release()->Start();                           // now it owns itself
//
// Once the main thread stops taking calls (shutdown), Synchronize returns false at once, and
// MainThreadGone tells Execute to return; the termination handler is then replaced by
// OnMainThreadGone on the thread itself, so that what must still reach the line does.

#include <chrono>
#include <functional>
#include <memory>

#include "core/threads/main_thread_hop.h"
#include "core/threads/thread_priority.h"

namespace korvalin {

class WorkerThread {
  public:
    explicit WorkerThread(MainThreadHop& hop);
    virtual ~WorkerThread() = default;
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Before Start. Applied best-effort when the thread starts.
    void SetPriority(ThreadPriority priority) { priority_ = priority; }
    ThreadPriority Priority() const { return priority_; }

    // Resumes the thread; from here on the object deletes itself when it is done. Throws, and
    // stays the caller's, when no thread can be made.
    void Start();

    // Started workers that have not yet deleted themselves, process-wide.
    static int Alive();
    // Waits (real time) until every started worker has deleted itself; false on time-out. The
    // program calls it at shutdown before releasing what the workers refer to.
    static bool WaitUntilAllEnded(std::chrono::milliseconds timeout);

  protected:
    virtual void Execute() = 0;
    // Runs on the main thread after Execute has returned.
    virtual void OnTerminate() {}
    // Runs on this thread instead of OnTerminate when the main thread refused it (shutdown).
    virtual void OnMainThreadGone() {}

    // Runs `call` on the main thread while this thread waits; false when the main thread no
    // longer takes calls (then `call` did not run, and MainThreadGone holds from now on).
    bool Synchronize(const std::function<void()>& call);
    // Queues `call`, which must own what it reads, to run on the main thread after every call
    // this thread made before, and goes on at once unless the previous hand-over has not yet
    // run; false as Synchronize. A call that writes this thread's members must be the only
    // code touching them, since it runs while this thread goes on.
    bool HandOver(std::function<void()> call);
    // A call to the main thread was refused: the program is ending and Execute must return.
    bool MainThreadGone() const { return mainThreadGone_; }

  private:
    void Run();

    MainThreadHop& hop_;
    ThreadPriority priority_ = ThreadPriority::Normal;
    bool mainThreadGone_ = false;  // this thread's own
    const std::shared_ptr<HandOverLane> lane_ = std::make_shared<HandOverLane>();
};

}  // namespace korvalin
