// The three kinds of exchange: data read, acknowledged and unacknowledged. None clears the
// receive buffer, retries or skips stray bytes.
#pragma once

#include <cstdint>

#include "frame.h"

namespace bvcmds {

// Sends the request and reads a reply with dataLength (2 or 4) data bytes.
// ResultOk with value set, ResultNoValidReply or ResultRequestNotSent.
int dataRead(int port, const Frame& request, unsigned dataLength, uint32_t& value);

// A data read whose value travels in the result: 16 bits as 0..65535, 32 bits as their
// signed reading.
int valueRead(int port, const Frame& request, unsigned dataLength);

// valueRead of a register request: command, 16-bit address, data length 2 or 4.
int readCommandValue(int port, uint8_t command, uint16_t address, uint16_t dataLength);

// Sends the request and reads one acknowledge byte: ResultOk, ResultNoValidReply or
// ResultRequestNotSent.
int acknowledged(int port, const Frame& request);

// Sends the request and reads nothing: ResultOk, or -1 when it could not be written.
int unacknowledged(int port, const Frame& request);

// One byte back from the device: the byte or -1 (none arrived, or the read failed).
int readOneByte(int port);

}  // namespace bvcmds
