#pragma once
// The creator a plot view enters in the thread table: it holds what the view's thread needs
// besides the mode and the link, all of which must outlive the table's threads.

#include <memory>

#include "core/acquisition/acquisition_threads.h"
#include "core/acquisition/recovery_prompt.h"
#include "core/threads/main_thread_hop.h"
#include "core/time/clock.h"

namespace korvalin {

template <typename Thread, typename Display>
AcquisitionThreadTable::Creator CreatorOf(MainThreadHop& hop, Display& display,
                                          RecoveryPrompt& prompt, Clock& clock) {
    return [&hop, &display, &prompt, &clock](AcquisitionMode mode, const LineAccess& line) {
        return std::make_unique<Thread>(hop, line, mode, display, prompt, clock);
    };
}

}  // namespace korvalin
