#pragma once
// The base of every worker thread: created suspended with a priority, Execute on its own
// thread, Synchronize to run a call on the main thread, a termination handler on the main
// thread after Execute, and self-deletion after that.
//
//   auto thread = std::make_unique<MyThread>(hop, ...);   // suspended; owned by the caller
//   thread->SetPriority(ThreadPriority::Highest);
//   thread.release()->Start();                           // now it owns itself
//
// Once the main thread stops taking calls (shutdown), Synchronize returns false at once and the
// termination handler is skipped; Execute is expected to notice its stop flag and return.

#include <chrono>
#include <functional>

#include "korvalin/main_thread_hop.h"
#include "korvalin/thread_priority.h"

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

    // Runs `call` on the main thread while this thread waits; false when the main thread no
    // longer takes calls (then `call` did not run).
    bool Synchronize(const std::function<void()>& call) { return hop_.RunAndWait(call); }

  private:
    void Run();

    MainThreadHop& hop_;
    ThreadPriority priority_ = ThreadPriority::Normal;
};

}  // namespace korvalin
