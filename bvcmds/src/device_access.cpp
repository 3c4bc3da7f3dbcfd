#include "device_access.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

#include "port_map.h"

namespace bvcmds {
namespace {

OpenedDevice failWith(int fd, int error) {
    if (fd >= 0) {
        close(fd);
    }
    return {-1, accessFromErrno(error)};
}

}  // namespace

PortAccess accessFromErrno(int error) {
    switch (error) {
        case ENOENT:
        case ENODEV:
        case ENXIO:
            return PortAccess::Missing;
        case EACCES:
        case EPERM:
            return PortAccess::PermissionDenied;
        case EBUSY:
        case EWOULDBLOCK:
            return PortAccess::Busy;
        case ENOTTY:
        case EISDIR:
            return PortAccess::NotATerminal;
        default:
            return PortAccess::OtherError;
    }
}

OpenedDevice openSerialDevice(const std::string& path) {
    const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return failWith(fd, errno);
    }
    if (!isatty(fd)) {
        return failWith(fd, ENOTTY);
    }
    // TIOCEXCL keeps out other openers, except privileged ones; the lock catches those too
    // as long as they play by the same rule. The lock comes first: the exclusive mark stays on
    // the terminal after close, so a loser of the lock must not have set it.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        return failWith(fd, errno == EWOULDBLOCK ? EBUSY : errno);
    }
    if (ioctl(fd, TIOCEXCL) != 0) {
        return failWith(fd, errno);
    }
    return {fd, PortAccess::Available};
}

bool closeSerialDevice(int fd) {
    ioctl(fd, TIOCNXCL);  // fails only on a gone device, where there is nothing to give up
    return close(fd) == 0;
}

PortAccess checkPortAccess(int port) {
    const std::optional<std::string> path = portPath(port);
    if (!path) {
        return PortAccess::NotMapped;
    }
    const OpenedDevice device = openSerialDevice(*path);
    if (device.fd >= 0) {
        closeSerialDevice(device.fd);
    }
    return device.access;
}

const char* portAccessText(PortAccess access) {
    switch (access) {
        case PortAccess::Available:
            return "available";
        case PortAccess::NotMapped:
            return "no device is mapped to this port number";
        case PortAccess::Missing:
            return "the device does not exist";
        case PortAccess::PermissionDenied:
            return "permission denied (is the user in the dialout group?)";
        case PortAccess::Busy:
            return "the device is in use by another program";
        case PortAccess::NotATerminal:
            return "the path is not a serial device";
        case PortAccess::OtherError:
            break;
    }
    return "the device cannot be opened";
}

}  // namespace bvcmds
