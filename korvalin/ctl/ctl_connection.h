#pragma once
// The electronics korvalinctl talks to: the port named with --port or --device, or the search
// of the program over every port. Nothing found ends the run with exit status 3.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "command_line.h"
#include "core/electronics/electronics_link.h"
#include "core/electronics/port_scan.h"
#include "core/instrument/instrument.h"

namespace korvalin::ctl {

struct Connection {
    // On the heap, so that the threads' references stay put when the connection moves.
    std::unique_ptr<Instrument> instrument = std::make_unique<Instrument>();
    std::string foundText;  // "Orla-x electronics found on COM1"
    std::vector<InaccessiblePort> inaccessible;

    // Identified, port open.
    ElectronicsLink& Link() const { return *instrument->Link(); }
    std::uint8_t TypeCode() const { return instrument->ElectronicsType(); }
    AcquisitionStore& Store() { return instrument->Store(); }
};

// Throws CtlFailure (NoElectronics) when nothing answers.
Connection Connect(const CommandLine& line);

// "COM2 (/dev/ttyS1): permission denied (...)"
std::string InaccessibleText(const InaccessiblePort& port);

// Closes the port; the connection's link is gone afterwards.
void Release(Connection& connection);

}  // namespace korvalin::ctl
