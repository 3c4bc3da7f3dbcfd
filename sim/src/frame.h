// The frames on the wire, seen from the device: request headers, checksums and reply frames.
//
// The serial command library (bvcmds/src/frame.h) has the same constants and checksum, kept
// apart on purpose: the simulator is the library's counterpart in tests, and one shared reading
// of the protocol would let a mistake in it pass on both sides unseen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace korvalin::sim {

using Bytes = std::vector<std::uint8_t>;

inline constexpr std::uint8_t kRequestStart = 0x80;
inline constexpr std::uint8_t kSyncByte = 0x80;
inline constexpr std::uint8_t kReplyStart = 0x90;
inline constexpr std::uint8_t kAcknowledge = 0x90;
inline constexpr std::uint8_t kMarkerByte = 0xFF;
inline constexpr std::uint8_t kStopByte = 0xA5;

// How the bytes after 0x80 <command> are laid out.
enum class FrameLayout {
    Standard,    // N, N again, N payload bytes, checksum
    BlockStart,  // six copies of n, n data bytes, checksum
};

std::uint16_t frameChecksum(std::span<const std::uint8_t> bytes);

struct Request {
    std::uint8_t command = 0;
    Bytes payload;

    std::uint16_t word(std::size_t offset) const;  // little-endian 16 bits at offset
    std::uint32_t longValue() const;               // the 32-bit payload of a long request
    std::uint16_t address() const { return word(0); }
    std::uint16_t dataLength() const { return word(2); }
    std::uint16_t writtenWord() const { return word(4); }  // register word of a write request
};

enum class HeaderState { NeedMore, Invalid, Complete };

struct HeaderCheck {
    HeaderState state;
    std::size_t frameLength;  // valid once the header is complete
};

// Looks at the start of a request (bytes[0] is 0x80) and tells how long the whole frame is.
HeaderCheck checkHeader(std::span<const std::uint8_t> bytes, FrameLayout layout);

// A whole frame of frameLength bytes: the request, or nothing when its checksum is wrong.
std::optional<Request> decodeFrame(std::span<const std::uint8_t> frame, FrameLayout layout);

// 0x90, the command, the data length twice, the data low byte first, the checksum.
Bytes buildReply(std::uint8_t command, std::uint64_t value, std::size_t length);

// The host's side, for tests and tools that play the host.
Bytes buildRequest(std::uint8_t command, std::span<const std::uint8_t> payload);
Bytes buildBlockStart(std::uint8_t command, std::span<const std::uint8_t> data);

void appendChecksum(Bytes& frame);

}  // namespace korvalin::sim
