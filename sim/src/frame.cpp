/*
 * Measures, checks and builds the protocol's frames. For incoming bytes, checkHeader() first tells
 * from the header how long the frame is, and decodeFrame() then verifies exactly that many bytes
 * and takes out the payload. Both must be given the same layout, as it decides where the payload
 * starts. The builders for replies and host requests end with appendChecksum(), which uses the
 * same sum that decoding compares against.
 */
#include "frame.h"

#include <algorithm>
#include <initializer_list>

namespace korvalin::sim {

namespace {

constexpr std::size_t kStandardHeader = 4;
constexpr std::size_t kBlockHeader = 8;
constexpr std::size_t kChecksumBytes = 2;

std::size_t headerLength(FrameLayout layout) {
    return layout == FrameLayout::Standard ? kStandardHeader : kBlockHeader;
}

}  // namespace

// The sum wraps at 16 bits and covers everything before the checksum, the start byte included.
std::uint16_t frameChecksum(std::span<const std::uint8_t> bytes) {
    std::uint16_t sum = 0;
    for (auto b : bytes) {
        sum = static_cast<std::uint16_t>(sum + b);
    }
    return sum;
}

std::uint16_t Request::word(std::size_t offset) const {
    // A word that does not fit whole in the payload reads as zero, so short requests need no
    // length check before the accessors are used.
    if (offset + 1 >= payload.size()) {
        return 0;
    }
    return static_cast<std::uint16_t>(payload[offset] | (payload[offset + 1] << 8));
}

std::uint32_t Request::longValue() const {
    return static_cast<std::uint32_t>(word(0)) | (static_cast<std::uint32_t>(word(2)) << 16);
}

HeaderCheck checkHeader(std::span<const std::uint8_t> bytes, FrameLayout layout) {
    const std::size_t header = headerLength(layout);
    // Judge the length copies as soon as they arrive, so that a broken header is given up at once.
    for (std::size_t i = 3; i < std::min(bytes.size(), header); ++i) {
        if (bytes[i] != bytes[2]) {
            return {HeaderState::Invalid, 0};
        }
    }
    // With fewer than three bytes the loop above does not run, so bytes[2] is not touched before
    // it has arrived.
    if (bytes.size() < header) {
        return {HeaderState::NeedMore, 0};
    }
    // A standard header with N = 4 gives 4 + 4 + 2 = 10 bytes, a block start with n = 3 gives 8 +
    // 3 + 2 = 13.
    return {HeaderState::Complete, header + bytes[2] + kChecksumBytes};
}

std::optional<Request> decodeFrame(std::span<const std::uint8_t> frame, FrameLayout layout) {
    const std::size_t header = headerLength(layout);
    // Also keeps the subtraction below from wrapping around on a short frame.
    if (frame.size() < header + kChecksumBytes) {
        return std::nullopt;
    }
    const std::size_t body = frame.size() - kChecksumBytes;
    const auto sent = static_cast<std::uint16_t>(frame[body] | (frame[body + 1] << 8));
    if (sent != frameChecksum(frame.first(body))) {
        return std::nullopt;
    }
    Request request;
    request.command = frame[1];
    request.payload.assign(frame.begin() + static_cast<std::ptrdiff_t>(header),
                           frame.begin() + static_cast<std::ptrdiff_t>(body));
    return request;
}

void appendChecksum(Bytes& frame) {
    const std::uint16_t sum = frameChecksum(frame);
    frame.push_back(static_cast<std::uint8_t>(sum & 0xFF));
    frame.push_back(static_cast<std::uint8_t>(sum >> 8));
}

// Command 0x51 with value 0x1234 and length 2 gives 90 51 02 02 34 12 and the checksum 0x012B,
// sent as 2B 01. The length must fit in one byte.
Bytes buildReply(std::uint8_t command, std::uint64_t value, std::size_t length) {
    const auto len = static_cast<std::uint8_t>(length);
    Bytes frame{kReplyStart, command, len, len};
    for (std::size_t i = 0; i < length; ++i) {
        // Shifting a 64-bit value by 64 or more is undefined, so bytes past the eighth are filled
        // with zero.
        frame.push_back(i < 8 ? static_cast<std::uint8_t>(value >> (8 * i)) : std::uint8_t{0});
    }
    appendChecksum(frame);
    return frame;
}

namespace {

// Reserved whole before the first byte goes in: grown from a vector made of the header alone,
// GCC 12 warns of a copy past its end (-Warray-bounds) that cannot happen.
Bytes hostFrame(std::initializer_list<std::uint8_t> header, std::span<const std::uint8_t> data) {
    Bytes frame;
    frame.reserve(header.size() + data.size() + kChecksumBytes);
    frame.insert(frame.end(), header);
    frame.insert(frame.end(), data.begin(), data.end());
    appendChecksum(frame);
    return frame;
}

}  // namespace

Bytes buildRequest(std::uint8_t command, std::span<const std::uint8_t> payload) {
    // One byte holds the length, so a payload may have at most 255 bytes; with more, the header
    // would no longer match the data.
    const auto len = static_cast<std::uint8_t>(payload.size());
    return hostFrame({kRequestStart, command, len, len}, payload);
}

Bytes buildBlockStart(std::uint8_t command, std::span<const std::uint8_t> data) {
    const auto n = static_cast<std::uint8_t>(data.size());
    // The six copies fill the header up to the eight bytes that checkHeader() expects of a block
    // start.
    return hostFrame({kRequestStart, command, n, n, n, n, n, n}, data);
}

}  // namespace korvalin::sim
