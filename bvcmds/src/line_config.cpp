// Line settings, time-outs and port properties.
#include <sys/ioctl.h>
#include <termios.h>

#include <algorithm>
#include <climits>
#include <optional>

#include "bvcmds.h"
#include "port_table.h"
#include "serial_backend.h"

namespace {

using bvcmds::PortSlot;

// Handshake is accepted for RTS but not for DTR. SetCompleteComConfig asks this before it touches
// the device, so an unsupported mode changes nothing.
bool lineControlSupported(const BvcLineSettings& s) {
    const bool dtrOk =
        s.dtrControl == BvcLineControlDisable || s.dtrControl == BvcLineControlEnable;
    const bool rtsOk = s.rtsControl == BvcLineControlDisable ||
                       s.rtsControl == BvcLineControlEnable ||
                       s.rtsControl == BvcLineControlHandshake;
    return dtrOk && rtsOk;
}

// Drives DTR and RTS where the device has them; a line under handshake is left to the driver.
bool driveModemLines(const PortSlot& slot, uint32_t dtrControl, uint32_t rtsControl) {
    // Having no modem lines counts as success; otherwise a pseudo-terminal could never be
    // configured.
    if (!slot.modemLines) {
        return true;
    }
    if (!bvcmds::setModemLine(slot.fd, TIOCM_DTR, dtrControl == BvcLineControlEnable)) {
        return false;
    }
    if (rtsControl == BvcLineControlHandshake) {
        return true;
    }
    return bvcmds::setModemLine(slot.fd, TIOCM_RTS, rtsControl == BvcLineControlEnable);
}

// Starts from the terminal's present settings. If no termios can be built for the request, this
// fails before anything is applied.
bool applyLine(PortSlot& slot, const bvcmds::LineRequest& request) {
    termios current{};
    if (!bvcmds::readTermios(slot.fd, current)) {
        return false;
    }
    const std::optional<termios> wanted = bvcmds::buildLineTermios(current, request);
    return wanted && bvcmds::applyTermios(slot.fd, current, *wanted);
}

// CSIZE masks a field of several bits, so the masked value has to be compared as a whole. CS8 is
// the one value left for the default.
uint8_t dataBits(tcflag_t cflag) {
    switch (cflag & CSIZE) {
        case CS5:
            return 5;
        case CS6:
            return 6;
        case CS7:
            return 7;
        default:
            return 8;
    }
}

// CMSPAR changes what PARODD means: with it, odd stands for mark and even for space. Without
// PARENB the other two flags have no effect and are not looked at.
uint8_t parityOf(tcflag_t cflag) {
    if ((cflag & PARENB) == 0) {
        return BvcParityNone;
    }
    const bool odd = (cflag & PARODD) != 0;
    if ((cflag & CMSPAR) != 0) {
        return odd ? BvcParityMark : BvcParitySpace;
    }
    return odd ? BvcParityOdd : BvcParityEven;
}

// Prefers the line's actual level. The remembered setting stands in where the device has no modem
// lines or the query fails, so the caller gets an answer either way.
uint32_t lineState(const PortSlot& slot, int line, uint32_t remembered) {
    if (!slot.modemLines) {
        return remembered;
    }
    const std::optional<int> bits = bvcmds::modemLineBits(slot.fd);
    if (!bits) {
        return remembered;
    }
    return (*bits & line) != 0 ? BvcLineControlEnable : BvcLineControlDisable;
}

// Merges two sources. What termios holds is read from the terminal, so it shows what is really in
// force; settings with no place in termios come from what was remembered at the last
// configuration. A setting added to the record needs one of these sources, or it reads back as the
// cleared default.
void fillSettings(const PortSlot& slot, const termios& t, BvcLineSettings& s) {
    const bvcmds::RememberedLineSettings& r = slot.remembered;
    s = BvcLineSettings{};
    s.baudRate = static_cast<uint32_t>(bvcmds::baudForSpeed(cfgetospeed(&t)));
    s.binaryMode = 1;
    s.parityCheck = (t.c_iflag & INPCK) != 0;
    s.ctsOutputFlow = (t.c_cflag & CRTSCTS) != 0;
    s.dsrOutputFlow = r.dsrOutputFlow;
    s.dtrControl = lineState(slot, TIOCM_DTR, r.dtrControl);
    s.dsrSensitivity = r.dsrSensitivity;
    s.txContinueOnXoff = r.txContinueOnXoff;
    s.xonXoffOutput = (t.c_iflag & IXON) != 0;
    s.xonXoffInput = (t.c_iflag & IXOFF) != 0;
    s.errorCharReplace = r.errorCharReplace;
    s.nullStripping = r.nullStripping;
    // Under hardware flow control the driver moves RTS by itself, so its momentary level would not
    // tell the mode. The flag is therefore tested before the line.
    s.rtsControl = (t.c_cflag & CRTSCTS) != 0 ? uint32_t{BvcLineControlHandshake}
                                              : lineState(slot, TIOCM_RTS, r.rtsControl);
    s.abortOnError = r.abortOnError;
    s.xonLimit = r.xonLimit;
    s.xoffLimit = r.xoffLimit;
    s.byteSize = dataBits(t.c_cflag);
    s.parity = parityOf(t.c_cflag);
    s.stopBits = (t.c_cflag & CSTOPB) != 0 ? BvcStopBitsTwo : BvcStopBitsOne;
    s.xonChar = static_cast<char>(t.c_cc[VSTART]);
    s.xoffChar = static_cast<char>(t.c_cc[VSTOP]);
    s.errorChar = r.errorChar;
    s.eofChar = static_cast<char>(t.c_cc[VEOF]);
    s.eventChar = r.eventChar;
}

// The two current queue figures are the sizes kept in the slot, not the number of bytes waiting.
void fillProperties(const PortSlot& slot, BvcPortProperties& p) {
    p = BvcPortProperties{};
    p.maxTxQueue = 0;  // the line discipline sets no fixed limit we could report
    p.maxRxQueue = 0;
    p.maxBaud = static_cast<uint32_t>(bvcmds::highestBaud());
    p.currentTxQueue = slot.outQueue;
    p.currentRxQueue = slot.inQueue;
    p.hasModemLines = slot.modemLines ? 1 : 0;
}

// Field by field: the record and the remembered settings share names, not a layout.
bvcmds::RememberedLineSettings rememberFrom(const BvcLineSettings& s) {
    bvcmds::RememberedLineSettings r;
    r.dtrControl = s.dtrControl;
    r.rtsControl = s.rtsControl;
    r.dsrOutputFlow = s.dsrOutputFlow;
    r.dsrSensitivity = s.dsrSensitivity;
    r.txContinueOnXoff = s.txContinueOnXoff;
    r.errorCharReplace = s.errorCharReplace;
    r.nullStripping = s.nullStripping;
    r.abortOnError = s.abortOnError;
    r.xonLimit = s.xonLimit;
    r.xoffLimit = s.xoffLimit;
    r.errorChar = s.errorChar;
    r.eventChar = s.eventChar;
    return r;
}

}  // namespace

// Both outputs stay untouched on failure. The time-out is an unsigned 32-bit value and is capped
// at INT_MAX, so 0xFFFFFFFF is reported as 2147483647 rather than as a negative number.
int GetPortConfig(int port, int* timeoutMs, int* baud) {
    const PortSlot* slot = bvcmds::openPortSlot(port);
    termios current{};
    if (slot == nullptr || timeoutMs == nullptr || baud == nullptr ||
        !bvcmds::readTermios(slot->fd, current)) {
        return -1;
    }
    *timeoutMs =
        static_cast<int>(std::min<uint32_t>(slot->timeouts.readTotalTimeoutConstant, INT_MAX));
    *baud = bvcmds::baudForSpeed(cfgetospeed(&current));
    return 0;
}

// Sets the line, then DTR off and RTS on, and records the new state only after the device took
// both.
int ConfigPort(int port, int timeoutMs, int baud) {
    PortSlot* slot = bvcmds::openPortSlot(port);
    if (slot == nullptr) {
        return -1;
    }
    bvcmds::LineRequest request;
    request.baud = baud;
    // Linux drops PARENB on a pseudo-terminal and then refuses to be asked for it again.
    request.evenParity = !slot->pseudoTerminal;
    if (!applyLine(*slot, request) ||
        !driveModemLines(*slot, BvcLineControlDisable, BvcLineControlEnable)) {
        return -1;
    }
    // Only these fields are reset. The others, such as the XON and XOFF limits and the error and
    // event characters, keep what an earlier SetCompleteComConfig stored.
    bvcmds::RememberedLineSettings& r = slot->remembered;
    r.dtrControl = BvcLineControlDisable;
    r.rtsControl = BvcLineControlEnable;
    r.dsrOutputFlow = 0;
    r.dsrSensitivity = 0;
    r.nullStripping = 0;
    r.abortOnError = 0;
    // By now the line settings are in force, so -1 for a negative time-out means that the slot's
    // former time-outs stay, not that nothing changed.
    if (timeoutMs < 0) {
        return -1;
    }
    const auto t = static_cast<uint32_t>(timeoutMs);
    slot->timeouts = BvcTimeouts{0, 0, t, 0, t};
    return 0;
}

// Fills the records in parameter order and stops at the first null one. With null timeouts the
// result is -2: the settings are already filled in, while properties is left alone even if it was
// given.
int GetCompleteComConfig(int port, BvcLineSettings* settings, BvcTimeouts* timeouts,
                         BvcPortProperties* properties) {
    const PortSlot* slot = bvcmds::openPortSlot(port);
    termios current{};
    if (slot == nullptr || settings == nullptr || !bvcmds::readTermios(slot->fd, current)) {
        return -1;
    }
    fillSettings(*slot, current, *settings);
    if (timeouts == nullptr) {
        return -2;
    }
    *timeouts = slot->timeouts;
    if (properties == nullptr) {
        return -3;
    }
    fillProperties(*slot, *properties);
    return 0;
}

int SetCompleteComConfig(int port, BvcLineSettings settings, BvcTimeouts timeouts, unsigned inQueue,
                         unsigned outQueue) {
    // The baud rate is checked against INT_MAX because the line request holds it as an int.
    PortSlot* slot = bvcmds::openPortSlot(port);
    if (slot == nullptr || settings.baudRate > INT_MAX || !lineControlSupported(settings)) {
        return -1;
    }
    // The record's byteSize, parity and stopBits are not consulted. Reading the configuration back
    // shows the terminal's own values for them.
    bvcmds::LineRequest request;
    request.baud = static_cast<int>(settings.baudRate);
    request.evenParity = !slot->pseudoTerminal;  // the byte format is always 8E1
    request.parityCheck = settings.parityCheck != 0;
    // One flag has to cover both directions, as CRTSCTS does in termios, so asking for either CTS
    // output flow or RTS handshake requests both.
    request.rtsCtsFlow =
        settings.ctsOutputFlow != 0 || settings.rtsControl == BvcLineControlHandshake;
    request.xonXoffOutput = settings.xonXoffOutput != 0;
    request.xonXoffInput = settings.xonXoffInput != 0;
    request.xonChar = static_cast<cc_t>(settings.xonChar);
    request.xoffChar = static_cast<cc_t>(settings.xoffChar);
    if (!applyLine(*slot, request) ||
        !driveModemLines(*slot, settings.dtrControl, settings.rtsControl)) {
        return -1;
    }
    // Remembered only after the device accepted the settings, so that a failed call leaves the
    // slot's record, time-outs and queue sizes as they were.
    slot->remembered = rememberFrom(settings);
    slot->timeouts = timeouts;
    // POSIX has no driver queue size to set; the sizes are kept and reported back.
    slot->inQueue = inQueue;
    slot->outQueue = outQueue;
    return 0;
}
