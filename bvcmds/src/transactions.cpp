/*
 * Carries out single request and reply exchanges on a port: send a frame, then read a data reply,
 * one acknowledge byte, or nothing. Each exchange sends its request whole before reading, and a
 * failed send ends it at once.
 */
#include "transactions.h"

#include "bvcmds.h"
#include "port_io.h"

namespace bvcmds {
namespace {

constexpr unsigned kMaxDataLength = 4;

bool sendRequest(int port, const Frame& request) {
    return writeWhole(port, request.bytes.data(), request.size);
}

}  // namespace

// dataLength must not exceed kMaxDataLength, which sizes the reply buffer. value is set only on
// ResultOk.
int dataRead(int port, const Frame& request, unsigned dataLength, uint32_t& value) {
    if (!sendRequest(port, request)) {
        return ResultRequestNotSent;
    }
    uint8_t reply[kReplyHeader + kMaxDataLength + 2] = {};
    const unsigned wanted = kReplyHeader + dataLength + 2;
    const IoResult read = readPort(port, reply, wanted);
    // The received count goes into the check, so a reply cut short by the time-out is rejected.
    if (!replyValid(reply, read.count, dataLength)) {
        return ResultNoValidReply;
    }
    value = littleEndian(reply + kReplyHeader, dataLength);
    return ResultOk;
}

int valueRead(int port, const Frame& request, unsigned dataLength) {
    uint32_t value = 0;
    const int result = dataRead(port, request, dataLength, value);
    return result == ResultOk ? static_cast<int>(value) : result;
}

int readCommandValue(int port, uint8_t command, uint16_t address, uint16_t dataLength) {
    return valueRead(port, registerRequest(command, address, dataLength), dataLength);
}

int acknowledged(int port, const Frame& request) {
    if (!sendRequest(port, request)) {
        return ResultRequestNotSent;
    }
    // A time-out gives -1, which matches no byte value.
    return readOneByte(port) == kAcknowledge ? ResultOk : ResultNoValidReply;
}

int unacknowledged(int port, const Frame& request) {
    return sendRequest(port, request) ? ResultOk : -1;
}

int readOneByte(int port) {
    uint8_t byte = 0;
    const IoResult read = readPort(port, &byte, 1);
    return read.count == 1 ? byte : -1;
}

}  // namespace bvcmds
