// The POSIX side of the library: termios, modem lines, purges, and reads and writes that keep
// the port's time-outs. Nothing here knows about frames or COM numbers.
#pragma once

#include <termios.h>

#include <cstdint>
#include <optional>

#include "bvcmds.h"

namespace bvcmds {

// What the library asks of the line on top of the device's current termios.
struct LineRequest {
    int baud = 38400;
    bool evenParity = true;  // 8E1 when set, 8N1 otherwise (pseudo-terminals)
    bool parityCheck = false;
    bool rtsCtsFlow = false;
    bool xonXoffOutput = false;
    bool xonXoffInput = false;
    std::optional<cc_t> xonChar;   // unchanged when empty
    std::optional<cc_t> xoffChar;  // unchanged when empty
};

std::optional<speed_t> speedForBaud(int baud);
int baudForSpeed(speed_t speed);  // 0 when the speed is not a known rate
int highestBaud();

// Raw 8-bit line from the current termios: no echo, no line editing, no signals, no byte
// translation or marking, receiver on, modem status ignored. Empty for an unknown baud rate.
std::optional<termios> buildLineTermios(const termios& current, const LineRequest& request);
bool sameTermios(const termios& a, const termios& b);

bool readTermios(int fd, termios& out);
// Sets wanted unless current already equals it: a pseudo-terminal refuses some no-op changes.
bool applyTermios(int fd, const termios& current, const termios& wanted);

// Raw mode at the line's present baud rate and byte format, so nothing is echoed or
// translated before the line is configured.
bool makeRawKeepingLine(int fd);

bool isPseudoTerminal(int fd);
bool hasModemLines(int fd);
bool setModemLine(int fd, int line, bool high);  // line: TIOCM_DTR or TIOCM_RTS
std::optional<int> modemLineBits(int fd);

bool flushQueues(int fd, int queueSelector);  // TCIFLUSH, TCOFLUSH or TCIOFLUSH

struct IoResult {
    unsigned count = 0;   // bytes moved
    bool failed = false;  // the call itself failed: hang-up, I/O error, bad descriptor
};

// Returns when count bytes arrived, the total read time-out (constant + multiplier * count)
// passed, the interval time-out passed between two bytes, or the device failed.
IoResult readWithin(int fd, uint8_t* buffer, unsigned count, const BvcTimeouts& timeouts);
// Returns when all bytes are written, the total write time-out passed, or the device failed.
IoResult writeWithin(int fd, const uint8_t* data, unsigned count, const BvcTimeouts& timeouts);

}  // namespace bvcmds
