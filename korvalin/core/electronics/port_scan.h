#pragma once
// The search for the electronics over the COM ports, without any window: the program shows the
// port being polled through the callback and does the window work with the result.

#include <cstdint>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <vector>

#include "bvcmds/port_access.h"
#include "core/electronics/electronics_link.h"
#include "core/electronics/port_outcome.h"
#include "core/electronics/settings_display.h"
#include "core/time/clock.h"

namespace korvalin {

inline constexpr int kFirstScannedPort = 1;
inline constexpr int kLastScannedPort = 255;

// A port that exists but could not be opened, and why (often missing rights to the device).
struct InaccessiblePort {
    int port = 0;
    bvcmds::PortAccess access = bvcmds::PortAccess::OtherError;

    bool operator==(const InaccessiblePort&) const = default;
};

struct PortScanResult {
    bool found = false;
    std::uint8_t typeCode = 0;
    std::string foundText;                       // "<model> electronics found on COM<n>"
    std::vector<InaccessiblePort> inaccessible;  // in port order; tells, does not decide
    // Every port with a device behind its number that did not lead to the electronics, in port
    // order, and what happened there. Numbers that lead nowhere are left out.
    std::vector<TriedPort> tried;
};

// Told the number of each port before it is tried.
using PollingCallback = std::function<void(int port)>;

// Tries the ports in order with a new link each (the previous one is deleted without closing
// its port) until one identifies the electronics; every port that fails is disconnected.
// Afterwards `link` holds the link of the port found, open, or after a failed search the link
// of the last port tried, closed. The links share `store`, write their readouts to `display`
// and wait on `clock`. A stop request ends the search, found nothing, before the next port.
PortScanResult ScanForElectronics(std::unique_ptr<ElectronicsLink>& link, AcquisitionStore& store,
                                  const PollingCallback& polling,
                                  SettingsDisplay& display = NoSettingsDisplay(),
                                  Clock& clock = DefaultClock(), std::stop_token stop = {});

}  // namespace korvalin
