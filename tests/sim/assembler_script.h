// Host bytes with gaps, played into the simulator's request parser and its model side by side
// on a virtual clock, waking at the parser's own deadlines as the port server does.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frame.h"
#include "korvalin_sim/config.h"

namespace korvalin::testing_support {

// One 8E1 character at 38400 baud: how far apart paced bytes arrive.
inline constexpr std::chrono::microseconds kScriptCharacterTime{286};

struct AssemblerSetup {
    sim::Microseconds syncGap{500};
    sim::Milliseconds staleFrame{20};
    int stopRun = 5;
    bool paced = false;                  // bytes cross the wire one character time apart
    std::uint8_t blockStartCommand = 0;  // 0: every command has the standard layout
};

struct HostStep {
    enum class Kind { Send, Clear, StopStreaming, SetGaps } kind = Kind::Send;
    std::chrono::microseconds after{};  // Send: quiet time before the bytes
    sim::Bytes bytes;                   // Send
    sim::Microseconds syncGap{};        // SetGaps
    sim::Milliseconds staleFrame{};     // SetGaps
};

struct HostScript {
    AssemblerSetup setup;
    std::vector<HostStep> steps;
};

// Four setup bytes (sync gap in eighths of a millisecond, stale time, stop run, flags), then
// steps: an op byte below 0x80 sends (op + 1) bytes after a gap byte in quarter milliseconds;
// 0x80-0xBF clears or stops streaming; 0xC0-0xFF sets new gaps from the next two bytes.
HostScript decodeHostScript(const std::uint8_t* data, std::size_t size);

struct AssemblerReport {
    std::optional<std::string> broken;  // the first rule broken, or nothing
    std::size_t syncs = 0;
    std::size_t requests = 0;
    std::size_t badFrames = 0;
    std::size_t streamStops = 0;
};

AssemblerReport playHostScript(const HostScript& script);

}  // namespace korvalin::testing_support
