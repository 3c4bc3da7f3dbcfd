// Opening a serial device the way the library holds it: read/write, not as controlling
// terminal, non-blocking, and exclusive (TIOCEXCL plus an advisory flock, so that a second
// opener fails even when it runs as root).
#pragma once

#include <string>

namespace bvcmds {

enum class PortAccess {
    Available,         // opened (and, for checkPortAccess, closed again)
    NotMapped,         // the COM number has no device path
    Missing,           // nothing at the path
    PermissionDenied,  // no read/write right: usually a missing dialout group membership
    Busy,              // another program holds the device
    NotATerminal,      // the path is not a serial device
    OtherError
};

struct OpenedDevice {
    int fd = -1;  // -1 unless access is Available
    PortAccess access = PortAccess::OtherError;
};

OpenedDevice openSerialDevice(const std::string& path);

// Gives up the exclusive claim and closes. The claim lives on the terminal, not on the
// descriptor: left set, it would lock out the next opener of a terminal someone else keeps
// open (a simulator's pseudo-terminal). True when the close succeeded.
bool closeSerialDevice(int fd);

// Why COMn can or cannot be opened right now. Opens and closes the device when it can.
PortAccess checkPortAccess(int port);

// A short English explanation, e.g. for a status line.
const char* portAccessText(PortAccess access);

// How a failed open's errno reads as a reason. Its own function so that the reasons a test
// cannot provoke (root opens a device whatever its mode) are still checked.
PortAccess accessFromErrno(int error);

}  // namespace bvcmds
