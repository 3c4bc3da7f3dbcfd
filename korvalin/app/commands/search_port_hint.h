#pragma once
// What the user learns after a search that found nothing, about serial ports that exist but
// could not be opened: how to get at them. On Linux the usual cause is a
// user who is not in the group that owns the device (dialout on most systems).

#include <QString>
#include <string>
#include <vector>

#include "bvcmds/port_access.h"
#include "core/electronics/port_scan.h"

namespace korvalin {

struct BlockedPort {
    int port = 0;
    std::string path;  // the device; empty when the port no longer leads anywhere
    bvcmds::PortAccess access = bvcmds::PortAccess::OtherError;
    std::string group;  // the group that owns the device; empty when unknown
};

// The group that owns a file, or empty when it cannot be found out.
std::string OwningGroup(const std::string& path);

// Each port with its device path and the device's group, as they are now.
std::vector<BlockedPort> DescribeBlockedPorts(const std::vector<InaccessiblePort>& ports);

// How to get at the ports: what to do about missing rights or a program that holds a port, a
// paragraph each; empty when there is nothing to do. The ports themselves are named with the
// others the search tried.
QString BlockedPortsAdvice(const std::vector<BlockedPort>& ports);

}  // namespace korvalin
