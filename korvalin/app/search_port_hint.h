#pragma once
// What the user learns after a search that found nothing, about serial ports that exist but
// could not be opened: which ones, why, and how to get at them. On Linux the usual cause is a
// user who is not in the group that owns the device (dialout on most systems).

#include <QString>
#include <string>
#include <vector>

#include "bvcmds/port_access.h"
#include "korvalin/port_scan.h"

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

// The message for the user; empty when there is nothing to tell.
QString BlockedPortsText(const std::vector<BlockedPort>& ports);

}  // namespace korvalin
