#pragma once
// The electronics korvalinctl talks to: the port named with --port or --device, or the search
// of the program over every port. Nothing found ends the run with exit status 3.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "command_line.h"
#include "korvalin/electronics_link.h"
#include "korvalin/port_scan.h"

namespace korvalin::ctl {

struct Connection {
    // On the heap, so that the link's and the threads' references stay put when the connection
    // moves; before the link, which uses it.
    std::unique_ptr<AcquisitionStore> store = std::make_unique<AcquisitionStore>();
    std::unique_ptr<ElectronicsLink> link;  // identified, port open
    std::uint8_t typeCode = 0;
    std::string foundText;  // "Orla-x electronics found on COM1"
    std::vector<InaccessiblePort> inaccessible;
};

// Throws CtlFailure (NoElectronics) when nothing answers.
Connection Connect(const CommandLine& line);

// "COM2 (/dev/ttyS1): permission denied (...)"
std::string InaccessibleText(const InaccessiblePort& port);

// Closes the port; the connection's link is gone afterwards.
void Release(Connection& connection);

}  // namespace korvalin::ctl
