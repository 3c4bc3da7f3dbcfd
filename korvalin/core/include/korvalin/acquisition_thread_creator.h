#pragma once
// The creator a plot view enters in the thread table: it holds what the view's thread needs
// besides the mode and the link, all of which must outlive the table's threads.

#include <memory>

#include "korvalin/acquisition_threads.h"
#include "korvalin/clock.h"
#include "korvalin/main_thread_hop.h"
#include "korvalin/recovery_prompt.h"

namespace korvalin {

template <typename Thread, typename Display>
AcquisitionThreadTable::Creator CreatorOf(MainThreadHop& hop, Display& display,
                                          RecoveryPrompt& prompt, Clock& clock) {
    return [&hop, &display, &prompt, &clock](AcquisitionMode mode, const LineAccess& line) {
        return std::make_unique<Thread>(hop, line, mode, display, prompt, clock);
    };
}

}  // namespace korvalin
