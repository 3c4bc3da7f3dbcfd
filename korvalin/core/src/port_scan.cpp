#include "korvalin/port_scan.h"

namespace korvalin {

namespace {

// Ports that are not there at all are the normal case of a scan and say nothing.
bool Exists(bvcmds::PortAccess access) {
    return access != bvcmds::PortAccess::NotMapped && access != bvcmds::PortAccess::Missing;
}

void NoteWhyNotOpened(int port, PortScanResult& result) {
    const bvcmds::PortAccess access = bvcmds::checkPortAccess(port);
    if (Exists(access) && access != bvcmds::PortAccess::Available) {
        result.inaccessible.push_back({port, access});
    }
}

}  // namespace

PortScanResult ScanForElectronics(std::unique_ptr<ElectronicsLink>& link, AcquisitionStore& store,
                                  const PollingCallback& polling, SettingsDisplay& display,
                                  Clock& clock) {
    PortScanResult result;
    for (int port = kFirstScannedPort; port <= kLastScannedPort; ++port) {
        if (polling) {
            polling(port);
        }
        link = std::make_unique<ElectronicsLink>(store, port, display, clock);
        if (link->Identify(result.foundText, result.typeCode)) {
            result.found = true;
            return result;
        }
        if (!link->PortOpen()) {
            NoteWhyNotOpened(port, result);
        }
        link->Disconnect();
    }
    result.foundText.clear();
    result.typeCode = 0;
    return result;
}

}  // namespace korvalin
