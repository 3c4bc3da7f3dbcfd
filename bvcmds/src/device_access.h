// Opening a serial device the way the library holds it: read/write, not as controlling
// terminal, non-blocking, and exclusive (TIOCEXCL plus an advisory flock, so that a second
// opener fails even when it runs as root).
#pragma once

#include <string>

#include "bvcmds/port_access.h"

namespace bvcmds {

struct OpenedDevice {
    int fd = -1;  // -1 unless access is Available
    PortAccess access = PortAccess::OtherError;
};

OpenedDevice openSerialDevice(const std::string& path);

// Gives up the exclusive claim and closes. The claim lives on the terminal, not on the
// descriptor: left set, it would lock out the next opener of a terminal someone else keeps
// open (a simulator's pseudo-terminal). True when the close succeeded.
bool closeSerialDevice(int fd);

// How a failed open's errno reads as a reason. Its own function so that the reasons a test
// cannot provoke (root opens a device whatever its mode) are still checked.
PortAccess accessFromErrno(int error);

}  // namespace bvcmds
