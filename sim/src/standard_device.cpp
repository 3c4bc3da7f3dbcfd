/*
 * Answers one request at a time by its command byte, taking identity values from the environment
 * and measured values from the register file. A request of the wrong shape gets no answer at all
 * rather than an error. Streaming and reset are begun here through fields of the Answer; the
 * points are then produced by appendStreamUnit, and the registers are restarted by
 * backFromSilence. Times are in seconds.
 */
#include "standard_device.h"

namespace korvalin::sim {

namespace {

namespace cmd {
constexpr std::uint8_t kWriteRegister = 0x50;
constexpr std::uint8_t kReadRegister = 0x51;
constexpr std::uint8_t kFirmwareVersion = 0x60;
constexpr std::uint8_t kPowerOnTime = 0x62;
constexpr std::uint8_t kPowerOnCycles = 0x63;
constexpr std::uint8_t kSoftwareReset = 0x64;
constexpr std::uint8_t kBeginPoints = 0x65;
constexpr std::uint8_t kControllerVersion = 0x80;
constexpr std::uint8_t kControllerChecksum = 0x81;
constexpr std::uint8_t kControllerPowerOnTime = 0x82;
constexpr std::uint8_t kControllerPowerOnCycles = 0x83;
constexpr std::uint8_t kControllerReset = 0x84;
constexpr std::uint8_t kWriteEpot = 0x90;
constexpr std::uint8_t kReadEpot = 0x91;
constexpr std::uint8_t kFlashEpot = 0x92;
}  // namespace cmd

constexpr std::size_t kRegisterRequest = 4;
constexpr std::size_t kWriteRequest = 6;
constexpr std::size_t kLargestValue = 4;
constexpr double kSecondsPerHour = 3600.0;

// Low byte first: 0x1234 goes out as 0x34, 0x12.
void appendWord(Bytes& out, std::uint16_t word) {
    out.push_back(static_cast<std::uint8_t>(word & 0xFF));
    out.push_back(static_cast<std::uint8_t>(word >> 8));
}

}  // namespace

StandardDevice::StandardDevice(Environment& environment)
    : env_(environment), registers_(environment) {}

// The reply is as wide as the host asked for, up to four bytes, whatever the size of the value.
Answer StandardDevice::readValue(const Request& request, std::uint64_t value) const {
    if (request.payload.size() != kRegisterRequest || request.dataLength() > kLargestValue) {
        return Answer::none();
    }
    return Answer::reply(request.command, value, request.dataLength());
}

Answer StandardDevice::answer(const Request& request, double t) {
    const auto& id = env_.config.identity;
    // Whole hours only: 7199 seconds still count as 1. They are added to the configured power-on
    // hours.
    const auto hours = static_cast<std::uint32_t>(t / kSecondsPerHour);
    const bool plain = request.payload.size() == kRegisterRequest;
    const bool write = request.payload.size() == kWriteRequest && request.dataLength() == 2;
    switch (request.command) {
        case cmd::kReadRegister:
            // The shape is tested before the call because the argument is evaluated first, and
            // reading a register can freeze or release the position latch. A malformed request
            // must not do that.
            return plain ? readValue(request, registers_.read(request.address(), t))
                         : Answer::none();
        case cmd::kWriteRegister:
            if (!write) {
                return Answer::none();
            }
            registers_.write(request.writtenWord(), t);
            return Answer::acknowledge();
        case cmd::kFirmwareVersion:
            return readValue(request, id.firmwareVersion);
        case cmd::kPowerOnTime:
            return readValue(request, id.powerOnHours + hours);
        case cmd::kPowerOnCycles:
            return readValue(request, id.powerOnCycles);
        // A reset is not acknowledged; it answers with silence alone. The registers stay untouched
        // here and restart in backFromSilence.
        case cmd::kSoftwareReset: {
            Answer quiet;
            quiet.silence = env_.config.timings.resetSilence;
            return plain ? quiet : Answer::none();
        }
        case cmd::kBeginPoints: {
            if (!plain) {
                return Answer::none();
            }
            Answer start = Answer::acknowledge();
            start.startsStreaming = true;
            return start;
        }
        case cmd::kControllerVersion:
            return readValue(request, id.controllerVersion);
        case cmd::kControllerChecksum:
            return readValue(request, id.controllerChecksum);
        case cmd::kControllerPowerOnTime:
            return readValue(request, id.powerOnHours + hours);
        case cmd::kControllerPowerOnCycles:
            return readValue(request, id.powerOnCycles);
        // Gets no answer and changes no state, even when the request is well formed.
        case cmd::kControllerReset:
            return Answer::none();
        case cmd::kWriteEpot:
            if (!write) {
                return Answer::none();
            }
            // The pots keep their bytes in the order they are read back in.
            epot_[0] = request.payload[4];
            // Only the first two of the four bytes can be written; the other two stay at 0x80.
            // Writing 0x12, 0x34 therefore reads back as the value 0x80803412.
            epot_[1] = request.payload[5];
            return Answer::acknowledge();
        case cmd::kReadEpot:
            // The top byte is widened before its shift. As an int, 0x80 shifted by 24 would reach
            // the sign bit and fill the upper half of the 64-bit value with ones.
            return readValue(request, static_cast<std::uint64_t>(epot_[0]) | (epot_[1] << 8) |
                                          (epot_[2] << 16) |
                                          (static_cast<std::uint64_t>(epot_[3]) << 24));
        // Acknowledged without storing anything.
        case cmd::kFlashEpot:
            return plain ? Answer::acknowledge() : Answer::none();
        default:
            return Answer::none();
    }
}

// A unit is ten bytes: two markers, then the four words of one point.
void StandardDevice::appendStreamUnit(double t, Bytes& out) {
    out.push_back(kMarkerByte);
    out.push_back(kMarkerByte);
    for (std::uint16_t word : registers_.point(t)) {
        appendWord(out, word);
    }
}

void StandardDevice::backFromSilence(double t) {
    registers_.restart(t);
}

}  // namespace korvalin::sim
