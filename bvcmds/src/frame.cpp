/*
 * Builds request frames in memory and checks and decodes replies, without touching a port. The
 * register, write and long requests only lay out their payload; requestFrame then puts the header
 * before it and the checksum after it. Block starts have a longer header and are assembled
 * separately, but end in the same checksum step. The reply check uses the same sum and the same
 * low-byte-first decoding.
 */
#include "frame.h"

#include <cstring>

namespace bvcmds {
namespace {

// Must be the last step in building a frame, since the sum covers just the bytes counted in size
// so far. The sum is taken before size grows, so it does not include itself.
void appendChecksum(Frame& frame) {
    const uint16_t sum = frameChecksum(frame.bytes.data(), frame.size);
    frame.bytes[frame.size++] = static_cast<uint8_t>(sum & 0xFF);
    frame.bytes[frame.size++] = static_cast<uint8_t>(sum >> 8);
}

uint8_t lowByte(uint32_t value) {
    return static_cast<uint8_t>(value & 0xFF);
}

}  // namespace

// The sum wraps at 16 bits.
uint16_t frameChecksum(const uint8_t* bytes, std::size_t count) {
    uint16_t sum = 0;
    for (std::size_t i = 0; i < count; ++i) {
        sum = static_cast<uint16_t>(sum + bytes[i]);
    }
    return sum;
}

// The payload size is not checked here; the callers below pass four or six bytes. Reading four
// bytes at address 0 with command 0x91 gives 80 91 04 04 00 00 04 00 1D 01.
Frame requestFrame(uint8_t command, const uint8_t* payload, std::size_t payloadSize) {
    Frame frame;
    const auto n = static_cast<uint8_t>(payloadSize);
    frame.bytes[0] = kRequestStart;
    frame.bytes[1] = command;
    frame.bytes[2] = n;
    frame.bytes[3] = n;
    frame.size = 4;
    std::memcpy(frame.bytes.data() + frame.size, payload, payloadSize);
    frame.size += n;
    appendChecksum(frame);
    return frame;
}

Frame registerRequest(uint8_t command, uint16_t address, uint16_t dataLength) {
    const std::array<uint8_t, 4> payload = {lowByte(address), lowByte(address >> 8u),
                                            lowByte(dataLength), lowByte(dataLength >> 8u)};
    return requestFrame(command, payload.data(), payload.size());
}

Frame writeRequest(uint8_t command, const std::array<uint8_t, 6>& payload) {
    return requestFrame(command, payload.data(), payload.size());
}

Frame longRequest(uint8_t command, uint32_t value) {
    const std::array<uint8_t, 4> payload = {lowByte(value), lowByte(value >> 8u),
                                            lowByte(value >> 16u), lowByte(value >> 24u)};
    return requestFrame(command, payload.data(), payload.size());
}

// The frame buffer is sized for this request: 8 header bytes, up to 72 data bytes and 2 for the
// checksum. With n = 0 the copy is skipped, so data may then be null.
Frame blockStartRequest(uint8_t command, const uint8_t* data, std::size_t n) {
    Frame frame;
    frame.bytes[0] = kRequestStart;
    frame.bytes[1] = command;
    for (std::size_t i = 2; i < kBlockStartHeader; ++i) {
        frame.bytes[i] = static_cast<uint8_t>(n);
    }
    frame.size = kBlockStartHeader;
    if (n > 0) {
        std::memcpy(frame.bytes.data() + frame.size, data, n);
    }
    frame.size += static_cast<unsigned>(n);
    appendChecksum(frame);
    return frame;
}

// The length is tested first, so that neither the start byte nor the checksum is read beyond what
// arrived. A reply with two data bytes needs at least 4 + 2 + 2 = 8 bytes; surplus bytes are
// ignored.
bool replyValid(const uint8_t* reply, std::size_t received, std::size_t dataLength) {
    const std::size_t summed = kReplyHeader + dataLength;
    if (received < summed + 2 || reply[0] != kReplyStart) {
        return false;
    }
    return littleEndian(reply + summed, 2) == frameChecksum(reply, summed);
}

// Runs from the last byte to the first, so the first ends up lowest: 34 12 becomes 0x1234.
uint32_t littleEndian(const uint8_t* bytes, std::size_t count) {
    uint32_t value = 0;
    for (std::size_t i = count; i > 0; --i) {
        value = (value << 8u) | bytes[i - 1];
    }
    return value;
}

}  // namespace bvcmds
