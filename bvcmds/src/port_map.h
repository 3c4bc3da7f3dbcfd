// COM numbers to device paths.
//
// With BVCMDS_PORTS set, that variable is the whole map: "N=PATH" entries separated by ';'.
// Blanks around an entry, its number and its path are ignored, and so are empty entries.
// An entry is rejected (and the rest still used) when it has no '=', its number is not a
// plain decimal in 1..256, its path is empty, or its number was already given by an earlier
// entry (the first one stands).
//
// Without BVCMDS_PORTS the ports are the machine's serial devices in /dev, in groups:
// ttyUSB*, ttyACM*, ttyS*, then ttyAMA*, ttymxc*, ttySAC*, rfcomm* (each name is the prefix
// followed by digits only), each group in numeric order. COM1 is the first of them. Pty
// slaves and virtual consoles (tty0..tty63) never count.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bvcmds/port_access.h"

namespace bvcmds {

inline constexpr int kFirstPort = 1;
inline constexpr int kLastPort = 256;
inline constexpr const char* kPortsVariable = "BVCMDS_PORTS";

struct PortMapEntry {
    int port = 0;
    std::string path;
};

enum class PortMapRejection { MissingEquals, BadNumber, EmptyPath, Duplicate };

struct RejectedPortMapEntry {
    std::string text;  // the entry as written, blanks trimmed
    PortMapRejection reason = PortMapRejection::BadNumber;
};

struct ParsedPortMap {
    std::vector<PortMapEntry> entries;  // in the order written
    std::vector<RejectedPortMapEntry> rejected;
};

ParsedPortMap parsePortMap(std::string_view text);

// The serial device names among a directory listing, in COM order (COM1 first).
std::vector<std::string> orderSerialDevices(const std::vector<std::string>& names);

// The serial devices of a directory (normally /dev) as full paths, in COM order.
std::vector<std::string> listSerialDevices(const std::string& directory = "/dev");

}  // namespace bvcmds
