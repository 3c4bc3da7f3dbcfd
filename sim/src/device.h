// What sits on a port: it answers requests, may stream, and may go quiet after a reset.
#pragma once

#include <cstdint>
#include <memory>
#include <random>

#include "frame.h"
#include "korvalin_sim/config.h"
#include "korvalin_sim/physical_model.h"

namespace korvalin::sim {

// The port's settings as the device sees them. Guarded by the port's lock.
struct Environment {
    PortConfig config;
    double motionAnchor = 0.0;  // device time at which the motion was set
    std::mt19937 noise{1};

    double headAt(double t) const {
        return PhysicalModel::headPosition(config.model.motion, t - motionAnchor);
    }
    double noiseSample() {
        if (config.model.signal.noise <= 0.0) {
            return 0.0;
        }
        return std::normal_distribution<double>(0.0, config.model.signal.noise)(noise);
    }
};

struct Answer {
    enum class Kind { None, Acknowledge, Reply, Raw };
    Kind kind = Kind::None;
    Bytes bytes;
    bool startsStreaming = false;
    Milliseconds silence{0};  // the device hears and says nothing this long afterwards

    static Answer none() { return {}; }
    static Answer acknowledge() { return {Kind::Acknowledge, {kAcknowledge}}; }
    static Answer reply(std::uint8_t command, std::uint64_t value, std::size_t length) {
        return {Kind::Reply, buildReply(command, value, length)};
    }
};

class Device {
  public:
    virtual ~Device() = default;

    virtual FrameLayout layoutOf(std::uint8_t /*command*/) const { return FrameLayout::Standard; }
    // False for equipment that does not speak the protocol: it gets every burst raw.
    virtual bool speaksProtocol() const { return true; }
    virtual bool answersSync() const { return true; }

    // t is device time in seconds since the port started.
    virtual Answer answer(const Request& request, double t) = 0;
    virtual Bytes answerBurst(double /*t*/) { return {}; }
    // One streamed point or block, appended to out.
    virtual void appendStreamUnit(double /*t*/, Bytes& /*out*/) {}
    virtual void backFromSilence(double /*t*/) {}
};

std::unique_ptr<Device> makeDevice(Environment& environment);

}  // namespace korvalin::sim
