// Software reset by command, hardware reset by a pulse on DTR.
#include <sys/ioctl.h>

#include <chrono>
#include <thread>

#include "bvcmds.h"
#include "frame.h"
#include "port_table.h"
#include "serial_backend.h"
#include "transactions.h"

namespace {

constexpr uint8_t kSoftwareResetCommand = 0x64;
constexpr auto kResetLowTime = std::chrono::milliseconds(300);

}  // namespace

int SoftwareSystemReset(int port) {
    return bvcmds::unacknowledged(port, bvcmds::registerRequest(kSoftwareResetCommand, 0, 0));
}

int SystemReset(int port) {
    const bvcmds::PortSlot* slot = bvcmds::openPortSlot(port);
    if (slot == nullptr) {
        return -1;
    }
    const int fd = slot->fd;
    // On a device without modem lines (a pseudo-terminal) the first change fails: -1.
    if (!bvcmds::setModemLine(fd, TIOCM_DTR, false) || !bvcmds::setModemLine(fd, TIOCM_RTS, true)) {
        return -1;
    }
    std::this_thread::sleep_for(kResetLowTime);
    if (!bvcmds::setModemLine(fd, TIOCM_DTR, true)) {
        return -2;
    }
    if (!bvcmds::setModemLine(fd, TIOCM_DTR, false)) {
        return -3;
    }
    return 0;
}
