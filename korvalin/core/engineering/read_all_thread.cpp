/*
 * Repeats refreshes of the engineering values on a worker thread until a stop is requested, the
 * main thread is gone or too many refreshes fail. Execute loops over RefreshCycle, which passes
 * complete results to the display and ends the loop through stopRequested; EndRun then releases
 * the line.
 */
#include "core/engineering/read_all_thread.h"

#include "bvcmds.h"
#include "core/acquisition/line_access.h"
#include "core/threads/main_thread_check.h"

namespace korvalin {

ReadAllThread::ReadAllThread(MainThreadHop& hop, const LineAccess& line,
                             EngineeringDisplay& display, RecoveryPrompt& prompt)
    : WorkerThread(hop),
      flags_(line.store.Flags()),
      port_(line.port),
      display_(display),
      prompt_(prompt) {
    AssertMainThread();
    ClearRxBuffer(port_);
}

void ReadAllThread::Execute() {
    flags_.busy = true;
    while (!flags_.stopRequested && !MainThreadGone()) {
        RefreshCycle();
    }
}

void ReadAllThread::RefreshCycle() {
    const EngineeringRefresh refresh = ReadEngineeringRefresh(port_);
    if (!refresh.Complete()) {
        ++flags_.failedTransactions;
        // Every item read before the failure counted as a success.
        if (*refresh.failedItem > 0) {
            failures_.Succeed();
        }
        if (failures_.Fail()) {
            flags_.stopRequested = true;
        }
        return;
    }
    failures_.Succeed();
    // The texts are captured by value because the call may run after this cycle's refresh is gone.
    if (!HandOver([&display = display_, texts = EngineeringHexTexts(refresh.values)] {
            display.ShowEngineeringValues(texts);
        })) {
        flags_.stopRequested = true;  // the main thread is gone
    }
}

void ReadAllThread::EndRun() {
    flags_.busy = false;
    // After a final stop the request stays set, so a loop that polls it does not go on.
    if (!flags_.finalStop) {
        flags_.stopRequested = false;
    }
    // Comes last, so the prompt opens with the line already released.
    if (failures_.Exceeded()) {
        prompt_.RecoverCommunication();
    }
}

}  // namespace korvalin
