/*
 * Keeps what the link is given without touching the port, and sends its pauses through the given
 * clock.
 */
#include "core/electronics/electronics_link.h"

namespace korvalin {

ElectronicsLink::ElectronicsLink(AcquisitionStore& store, std::int32_t portNumber,
                                 SettingsDisplay& display, Clock& clock)
    : portNumber_(portNumber), display_(display), clock_(clock), store_(store) {}

void ElectronicsLink::Wait(int milliseconds) {
    clock_.SleepFor(std::chrono::milliseconds(milliseconds));
}

}  // namespace korvalin
