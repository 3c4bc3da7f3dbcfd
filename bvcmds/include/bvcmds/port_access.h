#pragma once
// The part of the COM-number map and the device access check that callers outside the library
// use: where COMn points, and whether it can be opened right now and why not. C++ for the program
// and korvalinctl (static library bvcmds_portmap); C callers of libbvcmds.so have bvcmds.h and
// BVCMDS_PORTS instead.

#include <optional>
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

// Why COMn can or cannot be opened right now. Opens and closes the device when it can.
PortAccess checkPortAccess(int port);

// A short English explanation, e.g. for a status line.
const char* portAccessText(PortAccess access);

// The device path of COMn under the current environment; empty when the port is not mapped.
std::optional<std::string> portPath(int port);

}  // namespace bvcmds
