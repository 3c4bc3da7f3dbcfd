// Everything that describes one simulated port: which device hangs on it, who it claims to be,
// how its read head moves and how its signals look, and how fast it talks.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace korvalin::sim {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::milliseconds;
using Microseconds = std::chrono::microseconds;

enum class DeviceKind {
    Standard,        // the interpolating electronics with their 16-bit register map
    Nira,            // 32-bit register family, block streaming with command 0x65
    Kesa,            // 32-bit register family, block streaming with command 0xA8
    Silent,          // a port with nothing attached
    OtherEquipment,  // something that answers, but not in our protocol
};

// What the electronics report about themselves.
struct Identity {
    std::uint16_t versionWord = 0x0210;      // register 0x4100: family in bits 8..11
    std::uint16_t firmwareVersion = 0x0103;  // command 0x60
    std::uint16_t controllerVersion = 0x0201;
    std::uint16_t controllerChecksum = 0x5A3C;
    std::uint32_t powerOnHours = 1234;  // grows with the simulator's own running time
    std::uint32_t powerOnCycles = 87;

    bool operator==(const Identity&) const = default;
};

enum class ScaleKind { Linear, Rotary };

// Geometry only matters for rotary gratings, whose profile and index repeat every revolution.
struct Scale {
    ScaleKind kind = ScaleKind::Linear;
    double pitchMicrons = 20.0;               // one signal period of a linear scale
    std::uint32_t linesPerRevolution = 3600;  // signal periods per revolution

    bool operator==(const Scale&) const = default;
};

enum class MotionKind { Still, Constant, Sweep };

// Positions are in signal periods, speeds in periods per second. The motion is anchored when it
// is set: `start` is where the head is at that moment.
struct Motion {
    MotionKind kind = MotionKind::Still;
    double start = 10.25;
    double speed = 0.0;          // Constant
    double span = 100.0;         // Sweep: from start to start + span and back
    double periodSeconds = 8.0;  // Sweep: one full back-and-forth

    bool operator==(const Motion&) const = default;
};

// Sine and cosine as the A/D converters see them, in converter counts (full scale +-512).
struct SignalShape {
    double amplitude = 300.0;
    double gainX = 1.0;
    double gainY = 1.0;
    double offsetX = 0.0;
    double offsetY = 0.0;
    double phaseErrorDegrees = 0.0;
    double noise = 0.0;  // standard deviation, counts

    bool operator==(const SignalShape&) const = default;
};

// A stretch of the scale where the signal strength is multiplied by `factor`, with soft edges.
struct Stretch {
    double from = 0.0;  // periods
    double to = 0.0;
    double factor = 1.0;

    bool operator==(const Stretch&) const = default;
};

struct StrengthProfile {
    double rippleDepth = 0.05;  // slow variation along the scale, fraction of the amplitude
    double ripplePeriods = 37.0;
    double edgePeriods = 2.0;            // width of the soft edge of each stretch
    Stretch weak{40.0, 52.0, 0.33};      // dirt on the scale: yellow, then red
    Stretch overdrive{70.0, 76.0, 2.2};  // too close: past full scale

    bool operator==(const StrengthProfile&) const = default;
};

struct IndexMark {
    double position = 20.0;  // periods from the scale origin (per revolution on a rotary)
    double width = 0.5;

    bool operator==(const IndexMark&) const = default;
};

struct ModelConfig {
    Scale scale;
    Motion motion;
    SignalShape signal;
    StrengthProfile strength;
    IndexMark index;
    double redAlarmAtOrBelow = 123.0;     // signal radius that clears both alarm bits
    double yellowAlarmAtOrBelow = 154.0;  // signal radius that clears the yellow bit

    bool operator==(const ModelConfig&) const = default;
};

struct Timings {
    Milliseconds resetSilence{500};  // a software reset keeps the electronics quiet this long
    Milliseconds centring{1500};     // index centring takes this long
    // A lone 0x80 followed by nothing this long is a sync; nothing: derived from the line
    // (see syncGapFor).
    std::optional<Microseconds> syncGap;
    Milliseconds staleFrame{20};  // an unfinished frame older than this is dropped

    bool operator==(const Timings&) const = default;
};

struct Pacing {
    bool paced = false;       // both directions at 11 bits per character of the baud rate
    Milliseconds latency{0};  // added before every answer

    bool operator==(const Pacing&) const = default;
};

struct PortConfig {
    int com = 1;
    DeviceKind kind = DeviceKind::Standard;
    Identity identity;
    int baud = 38400;  // the only rate at which the device answers
    Pacing pacing;
    ModelConfig model;
    Timings timings;
    std::uint32_t noiseSeed = 1;

    bool operator==(const PortConfig&) const = default;
};

// The quiet time after a lone 0x80 that makes it a sync: the configured one, or the shortest
// that still tells it from the first byte of a frame the host wrote in one go.
Microseconds syncGapFor(const PortConfig& config);

}  // namespace korvalin::sim
