// Request and reply frames of the electronics' protocol. All multi-byte fields travel low
// byte first; frames live in fixed buffers.
//
// The simulator (sim/src/frame.h) writes its own start bytes and checksum on purpose: it plays
// the electronics, so a misreading of the protocol here must show as a failed exchange with it,
// not be shared by it. Keep the two apart.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace bvcmds {

inline constexpr uint8_t kRequestStart = 0x80;
inline constexpr uint8_t kReplyStart = 0x90;
inline constexpr uint8_t kAcknowledge = 0x90;
inline constexpr uint8_t kSyncByte = 0x80;
inline constexpr uint8_t kStopFiller = 0xA5;
inline constexpr uint8_t kMarkerByte = 0xFF;

inline constexpr std::size_t kFrameOverhead = 6;  // start, command, length twice, checksum
inline constexpr std::size_t kMaxPayload = 6;
inline constexpr std::size_t kReplyHeader = 4;
inline constexpr std::size_t kMaxBlockStartData = 72;
inline constexpr std::size_t kBlockStartHeader = 8;

uint16_t frameChecksum(const uint8_t* bytes, std::size_t count);

struct Frame {
    std::array<uint8_t, kMaxBlockStartData + kBlockStartHeader + 2> bytes{};
    unsigned size = 0;
};

// 0x80, command, N, N, payload, checksum.
Frame requestFrame(uint8_t command, const uint8_t* payload, std::size_t payloadSize);
// Register address and wanted data length, 16 bits each.
Frame registerRequest(uint8_t command, uint16_t address, uint16_t dataLength);
// The six payload bytes of a write, as given.
Frame writeRequest(uint8_t command, const std::array<uint8_t, 6>& payload);
// One 32-bit address or register word.
Frame longRequest(uint8_t command, uint32_t value);
// 0x80, command, six times the low byte of n, the n data bytes, checksum. n <= 72.
Frame blockStartRequest(uint8_t command, const uint8_t* data, std::size_t n);

// A reply carrying dataLength bytes is valid when complete, started by 0x90 and summed right.
bool replyValid(const uint8_t* reply, std::size_t received, std::size_t dataLength);
// Unsigned little-endian number of 1 to 4 bytes.
uint32_t littleEndian(const uint8_t* bytes, std::size_t count);

// Copies bit signBit into the bits above it.
constexpr int32_t signExtend(uint32_t value, unsigned signBit) {
    const unsigned unused = 31 - signBit;
    return static_cast<int32_t>(value << unused) >> unused;
}

}  // namespace bvcmds
