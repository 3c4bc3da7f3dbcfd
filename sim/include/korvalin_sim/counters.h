// What a port has seen and sent, for tests to check what reached the device.
#pragma once

#include <array>
#include <cstdint>

namespace korvalin::sim {

struct Counters {
    std::array<std::uint64_t, 256> framesByCommand{};  // well-formed requests, by command code
    std::uint64_t syncs = 0;                           // lone sync bytes answered or not
    std::uint64_t badFrames = 0;      // wrong checksum, broken header or left unfinished
    std::uint64_t wrongBaud = 0;      // requests and syncs ignored for the line's baud rate
    std::uint64_t bytesStreamed = 0;  // point and block bytes handed to the line
    std::uint64_t bytesSent = 0;      // every byte handed to the line
    std::uint64_t streamStops = 0;    // runs of stop bytes that ended streaming
    std::uint64_t bytesUnheard = 0;   // bytes that arrived while the device was silent
    // Bytes that reached a listening device, however they were grouped; a loaded host can hand
    // over late bytes that went on the wire far apart, which then read as one frame.
    std::uint64_t bytesHeard = 0;

    std::uint64_t frames(std::uint8_t command) const { return framesByCommand[command]; }
};

}  // namespace korvalin::sim
