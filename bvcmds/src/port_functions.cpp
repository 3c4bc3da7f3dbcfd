// Opening and closing ports, purges, raw reads and writes, and the version number.
#include <termios.h>

#include <climits>
#include <optional>
#include <string>

#include "bvcmds.h"
#include "device_access.h"
#include "port_io.h"
#include "port_map.h"
#include "port_table.h"
#include "serial_backend.h"

namespace {

constexpr int kLibraryVersion = 0x10;

int flushPort(int port, int queueSelector) {
    const bvcmds::PortSlot* slot = bvcmds::openPortSlot(port);
    return slot != nullptr && bvcmds::flushQueues(slot->fd, queueSelector) ? 0 : -1;
}

// Looking up the path builds strings and lists, which can throw when memory runs out. The caller
// then sees the same result as for an unmapped port.
std::optional<std::string> mappedPath(int port) {
    try {
        return bvcmds::portPath(port);
    } catch (...) {  // nothing may escape through the C interface
        return std::nullopt;
    }
}

}  // namespace

// Opening an open port succeeds and keeps its settings. Otherwise the slot is reset only once the
// device is open, so nothing carries over from an earlier session and a failed open changes
// nothing.
int OpenPort(int port) {
    bvcmds::PortSlot* slot = bvcmds::portSlot(port);
    if (slot == nullptr) {
        return -1;
    }
    if (slot->isOpen()) {
        return 0;
    }
    const std::optional<std::string> path = mappedPath(port);
    if (!path) {
        return -1;
    }
    const bvcmds::OpenedDevice device = bvcmds::openSerialDevice(*path);
    if (device.fd < 0) {
        return -1;
    }
    *slot = bvcmds::PortSlot{};
    slot->fd = device.fd;
    slot->pseudoTerminal = bvcmds::isPseudoTerminal(device.fd);
    // Relies on pseudoTerminal having been set just above.
    slot->modemLines = !slot->pseudoTerminal && bvcmds::hasModemLines(device.fd);
    slot->timeouts = bvcmds::defaultTimeouts();
    bvcmds::makeRawKeepingLine(device.fd);  // ConfigPort reports settings it cannot make
    return 0;
}

// Closing a closed port is a success.
int ClosePort(int port) {
    bvcmds::PortSlot* slot = bvcmds::openPortSlot(port);
    if (slot == nullptr) {
        return 0;
    }
    const int fd = slot->fd;
    // Cleared before the close, so the slot counts as closed even if that fails. Linux frees the
    // descriptor number either way, and a second close could hit an unrelated file.
    slot->fd = -1;
    return bvcmds::closeSerialDevice(fd) ? 0 : -1;
}

int ClearRxBuffer(int port) {
    return flushPort(port, TCIFLUSH);
}

int ClearTxBuffer(int port) {
    return flushPort(port, TCOFLUSH);
}

int PurgeRxTx(int port) {
    return flushPort(port, TCIOFLUSH);
}

// Returns 1 only if all count bytes arrived. After a short read the result is -1, but bytesRead
// still tells how many bytes are in the buffer.
int ReadRs232Data(int port, unsigned count, unsigned char* buffer, unsigned* bytesRead) {
    bvcmds::IoResult read{0, true};
    if (buffer != nullptr || count == 0) {
        read = bvcmds::readPort(port, buffer, count);
    }
    if (bytesRead != nullptr) {
        *bytesRead = read.count;
    }
    return !read.failed && read.count == count ? 1 : -1;
}

// Unlike ReadRs232Data, a short write is no error here: its byte count is returned. The INT_MAX
// limit keeps that count representable.
int WriteRs232Data(int port, unsigned count, const unsigned char* buffer) {
    if ((buffer == nullptr && count != 0) || count > INT_MAX) {
        return -1;
    }
    const bvcmds::IoResult written = bvcmds::writePort(port, buffer, count);
    return written.failed ? -1 : static_cast<int>(written.count);
}

int DLLVersion(void) {
    return kLibraryVersion;
}
