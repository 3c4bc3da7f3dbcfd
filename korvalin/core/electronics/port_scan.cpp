#include "core/electronics/port_scan.h"

namespace korvalin {

namespace {

// Ports that are not there at all are the normal case of a scan and say nothing.
bool Exists(bvcmds::PortAccess access) {
    return access != bvcmds::PortAccess::NotMapped && access != bvcmds::PortAccess::Missing;
}

// A port that would not open is asked again why; one that opened tells through its link.
void NoteTried(const ElectronicsLink& link, PortScanResult& result) {
    const int port = link.PortNumber();
    bvcmds::PortAccess access = bvcmds::PortAccess::Available;
    if (!link.PortOpen()) {
        access = bvcmds::checkPortAccess(port);
        if (access == bvcmds::PortAccess::NotMapped) {
            return;
        }
        if (Exists(access) && access != bvcmds::PortAccess::Available) {
            result.inaccessible.push_back({port, access});
        }
    }
    result.tried.push_back(
        {port, bvcmds::portPath(port).value_or(std::string()), access, link.LastIdentifyOutcome()});
}

}  // namespace

PortScanResult ScanForElectronics(std::unique_ptr<ElectronicsLink>& link, AcquisitionStore& store,
                                  const PollingCallback& polling, SettingsDisplay& display,
                                  Clock& clock, std::stop_token stop) {
    PortScanResult result;
    for (int port = kFirstScannedPort; port <= kLastScannedPort && !stop.stop_requested(); ++port) {
        if (polling) {
            polling(port);
        }
        link = std::make_unique<ElectronicsLink>(store, port, display, clock);
        if (link->Identify(result.foundText, result.typeCode)) {
            result.found = true;
            return result;
        }
        NoteTried(*link, result);
        link->Disconnect();
    }
    result.foundText.clear();
    result.typeCode = 0;
    return result;
}

}  // namespace korvalin
