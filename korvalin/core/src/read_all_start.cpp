// The engineering view's counterpart of the acquisition control: it has no data set, only the
// thread that reads the registers.

#include "korvalin/acquisition_threads.h"
#include "korvalin/electronics_link.h"

namespace korvalin {

void ElectronicsLink::StartReadAll() {
    if (store_.Flags().finalStop) {
        return;  // the program is ending
    }
    if (store_.Flags().busy) {
        store_.Flags().refused = true;
        return;
    }
    store_.Flags().refused = false;
    // A stop asked for while no thread ran would end the new one before its first refresh.
    store_.Flags().stopRequested = false;
    if (threads_ == nullptr) {
        return;
    }
    std::unique_ptr<WorkerThread> thread = threads_->CreateReadAllThread(*this);
    if (!thread) {
        return;
    }
    thread->SetPriority(ThreadPriority::Highest);
    thread->Start();
    thread.release();  // it deletes itself when done
    store_.Flags().busy = true;
}

}  // namespace korvalin
