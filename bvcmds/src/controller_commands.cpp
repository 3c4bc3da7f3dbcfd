// Commands of the controller (0x80..0x84).
#include <cstdint>

#include "bvcmds.h"
#include "frame.h"
#include "transactions.h"

namespace {

constexpr uint8_t kControllerVersion = 0x80;
constexpr uint8_t kControllerChecksum = 0x81;
constexpr uint8_t kControllerPowerOnTime = 0x82;
constexpr uint8_t kControllerPowerOnCycles = 0x83;
constexpr uint8_t kControllerReset = 0x84;

}  // namespace

// The last argument is the number of data bytes wanted in the reply: two for the version and the
// checksum, four for the power-on figures.
int ReadMSPVersion_M(int port) {
    return bvcmds::readCommandValue(port, kControllerVersion, 0, 2);
}

int ReadMSPChecksum_M(int port) {
    return bvcmds::readCommandValue(port, kControllerChecksum, 0, 2);
}

int ReadPowerOnTime_M(int port) {
    return bvcmds::readCommandValue(port, kControllerPowerOnTime, 0, 4);
}

int ReadPowerOnCycles_M(int port) {
    return bvcmds::readCommandValue(port, kControllerPowerOnCycles, 0, 4);
}

// The request carries no address and no length, so its frame is 80 84 04 04 00 00 00 00 0C 01.
int SoftwareReset_M(int port) {
    return bvcmds::unacknowledged(port, bvcmds::registerRequest(kControllerReset, 0, 0));
}
