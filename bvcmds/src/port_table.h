// The module-wide table of ports: one slot per COM number 1..256.
#pragma once

#include <cstdint>

#include "bvcmds.h"

namespace bvcmds {

// Line settings the device control record carries but termios has no place for; they are
// remembered so that GetCompleteComConfig hands back what SetCompleteComConfig was given.
struct RememberedLineSettings {
    uint32_t dtrControl = BvcLineControlDisable;
    uint32_t rtsControl = BvcLineControlEnable;
    uint32_t dsrOutputFlow = 0;
    uint32_t dsrSensitivity = 0;
    uint32_t txContinueOnXoff = 0;
    uint32_t errorCharReplace = 0;
    uint32_t nullStripping = 0;
    uint32_t abortOnError = 0;
    uint16_t xonLimit = 0;
    uint16_t xoffLimit = 0;
    char errorChar = 0;
    char eventChar = 0;
};

// The line discipline's buffer size, reported as the queue size until a caller sets one.
inline constexpr uint32_t kDefaultQueueBytes = 4096;
// Until ConfigPort runs, reads and writes give up after this long instead of blocking.
inline constexpr uint32_t kDefaultTimeoutMs = 1000;

struct PortSlot {
    int fd = -1;
    bool pseudoTerminal = false;  // no parity, no modem lines
    bool modemLines = false;
    BvcTimeouts timeouts{};
    RememberedLineSettings remembered{};
    uint32_t inQueue = kDefaultQueueBytes;
    uint32_t outQueue = kDefaultQueueBytes;

    bool isOpen() const { return fd >= 0; }
};

// The slot of COMn, or nullptr when n is outside 1..256.
PortSlot* portSlot(int port);
// The slot of COMn when that port is open, else nullptr.
PortSlot* openPortSlot(int port);

BvcTimeouts defaultTimeouts();

}  // namespace bvcmds
