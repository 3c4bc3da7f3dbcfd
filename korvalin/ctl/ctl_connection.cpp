/*
 * Finds the electronics the options ask for and returns them as an identified Connection. A device
 * path is looked at first, then a port number, and without either every port is searched. OnePort
 * and Search both end in NothingFound when nothing is identified, which throws the no-electronics
 * failure and names the ports that could not be used.
 */
#include "ctl_connection.h"

#include <cstdlib>

#include "bvcmds/port_access.h"
#include "core/electronics/electronics_type.h"
#include "core/electronics/search_texts.h"
#include "core/text/concat.h"
#include "ctl_failure.h"

namespace korvalin::ctl {
namespace {

// --device: the path becomes COM1 of the library's map, the only port there is.
constexpr int kDevicePort = 1;

// Gives "COM2 (/dev/ttyS1)" when the library has a path for the port, and plain "COM2" when it has
// none.
std::string PortName(int port) {
    std::string name = "COM" + std::to_string(port);
    if (const std::optional<std::string> path = bvcmds::portPath(port)) {
        name += " (" + *path + ")";
    }
    return name;
}

[[noreturn]] void NothingFound(const std::string& where,
                               const std::vector<InaccessiblePort>& inaccessible) {
    std::string sentence = Concat({"No electronics found ", where, "."});
    for (const InaccessiblePort& port : inaccessible) {
        sentence += Concat({" ", InaccessibleText(port), "."});
    }
    throw CtlFailure(ExitCode::NoElectronics, sentence);
}

Connection OnePort(int port) {
    Connection connection;
    if (connection.instrument->IdentifyOn(port, connection.foundText)) {
        return connection;
    }
    // Access is checked only once identification has failed, so that the sentence can tell a port
    // that is not available from one where nothing answered.
    std::vector<InaccessiblePort> inaccessible;
    const bvcmds::PortAccess access = bvcmds::checkPortAccess(port);
    if (access != bvcmds::PortAccess::Available) {
        inaccessible.push_back({port, access});
    }
    // No return is needed after this call, as NothingFound is marked noreturn and always throws.
    NothingFound("on " + PortName(port), inaccessible);
}

Connection Search() {
    Connection connection;
    const PortScanResult result = connection.instrument->SearchAllPorts([](int) {});
    if (!result.found) {
        NothingFound("on any serial port", result.inaccessible);
    }
    connection.foundText = result.foundText;
    connection.inaccessible = result.inaccessible;
    return connection;
}

}  // namespace

Connection Connect(const CommandLine& line) {
    // The path "/dev/ttyS1" gives the map "1=/dev/ttyS1". The last argument of setenv makes it
    // replace a map already in the environment, so port 1 means this device for the process.
    if (line.device) {
        // Before the library's first open, which reads the map.
        const std::string map = std::to_string(kDevicePort) + "=" + *line.device;
        ::setenv("BVCMDS_PORTS", map.c_str(), 1);
        return OnePort(kDevicePort);
    }
    if (line.port) {
        return OnePort(*line.port);
    }
    return Search();
}

std::string InaccessibleText(const InaccessiblePort& port) {
    return PortName(port.port) + ": " + bvcmds::portAccessText(port.access);
}

void Release(Connection& connection) {
    connection.instrument->Disconnect();
}

}  // namespace korvalin::ctl
