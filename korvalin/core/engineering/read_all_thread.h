#pragma once
// The engineering display's worker: reads the twenty values of one refresh after another, as
// fast as the line allows, and shows each complete refresh on the main thread. A refresh that
// fails anywhere is dropped whole, so the window keeps the previous one; the fourth failed
// refresh in a row ends the thread, and its termination handler offers recovery.
// Each refresh's texts are handed to the window while the next refresh is read; nothing here
// blocks on the main thread but the termination handler.
//
// The steps are public so that a test can drive a run on one thread.

#include "core/acquisition/failure_count.h"
#include "core/acquisition/line_access.h"
#include "core/acquisition/link_flags.h"
#include "core/acquisition/recovery_prompt.h"
#include "core/engineering/engineering_display.h"
#include "core/engineering/engineering_registers.h"
#include "core/threads/worker_thread.h"

namespace korvalin {

class ReadAllThread final : public WorkerThread {
  public:
    // On the main thread, suspended, while no other thread owns the line: clears the receive
    // buffer once.
    ReadAllThread(MainThreadHop& hop, const LineAccess& line, EngineeringDisplay& display,
                  RecoveryPrompt& prompt);

    // One refresh: the twenty reads, then the display step or the failure count.
    void RefreshCycle();
    // The termination handler: the line is free again; recovery after too many failures.
    void EndRun();

  protected:
    void Execute() override;
    void OnTerminate() override { EndRun(); }
    // The program is ending: the line is handed back, nobody is asked.
    void OnMainThreadGone() override { flags_.busy = false; }

  private:
    LinkFlags& flags_;
    const int port_;
    EngineeringDisplay& display_;
    RecoveryPrompt& prompt_;
    ConsecutiveFailures failures_;
};

}  // namespace korvalin
