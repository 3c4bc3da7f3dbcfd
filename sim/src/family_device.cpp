/*
 * Answers requests by register id, mixing values computed from the head position at time t with
 * words the host wrote earlier. answer() sorts requests by command code: a block start picks the
 * registers to stream, a read goes through read(), a write lands in stored_. appendStreamUnit()
 * uses the same read(), so streamed and single reads share one position latch. The environment is
 * held by reference and must outlive the device.
 */
#include "family_device.h"

#include <cstdint>

#include "korvalin_sim/physical_model.h"
#include "position_counter.h"

namespace korvalin::sim {

namespace {

constexpr std::size_t kLongRequest = 4;
constexpr std::uint8_t kFirmwareValue = 0x60;
constexpr std::uint8_t kPowerOnTimeValue = 0x62;
constexpr std::uint8_t kPowerOnCyclesValue = 0x63;
constexpr std::size_t kLargestValue = 4;
// A block start without register choices streams the signals.
const std::vector<std::uint8_t> kDefaultBlock{family::kAdX, family::kAdY, family::kMagnitude,
                                              family::kAngle};

std::uint8_t registerOf(std::uint32_t value) {
    return static_cast<std::uint8_t>(value >> 16);
}

}  // namespace

FamilyDevice::FamilyDevice(Environment& environment, FamilyCodes codes)
    : env_(environment), codes_(codes) {
    stored_[family::kVersion] = codes.answersValueCommands ? 0x0B12 : 0x0A07;
}

FrameLayout FamilyDevice::layoutOf(std::uint8_t command) const {
    return command == codes_.beginBlocks ? FrameLayout::BlockStart : FrameLayout::Standard;
}

std::uint32_t FamilyDevice::count(double t) const {
    return wrapCount(
        interpolatedCount(env_.headAt(t), family::kCountsPerPeriod, family::kCountsPerPeriod - 1),
        family::kCountBits);
}

std::uint16_t FamilyDevice::read(std::uint8_t id, double t) {
    const PhysicalModel model(env_.config.model);
    const double head = env_.headAt(t);
    switch (id) {
        // The 30-bit count is spread over three registers: 0x12345678 reads as 0x0001, 0x2345 and
        // 0x6780. Reading the high part first freezes it, so that a moving head cannot mix parts
        // of different counts.
        case family::kPositionHigh:
            latch_ = count(t);
            return static_cast<std::uint16_t>(*latch_ >> 28);
        case family::kPositionMiddle:
            return static_cast<std::uint16_t>((latch_.value_or(count(t)) >> 12) & 0xFFFF);
        case family::kPositionLow: {
            const std::uint32_t c = latch_.value_or(count(t));
            // Released here, so the low part has to be read last; without a latch, a part comes
            // from the count at its own time.
            latch_.reset();
            return static_cast<std::uint16_t>((c & 0x0FFF) << 4);
        }
        case family::kAdX:
            return adWord(model.signalsAt(head, true, env_.noiseSample()).x);
        case family::kAdY:
            return adWord(model.signalsAt(head, true, 0.0, env_.noiseSample()).y);
        case family::kMagnitude:
            return model.signalsAt(head, true).magnitude;
        case family::kAngle:
            return model.signalsAt(head, true).angle;
        case family::kStatus:
            return model.alarmBits(head);
        default:
            return stored_[id];
    }
}

std::uint64_t FamilyDevice::valueOfCommand(std::uint8_t command, double t) const {
    const auto& id = env_.config.identity;
    switch (command) {
        case kFirmwareValue:
            return id.firmwareVersion;
        case kPowerOnTimeValue:
            return id.powerOnHours + static_cast<std::uint32_t>(t / 3600.0);
        case kPowerOnCyclesValue:
            return id.powerOnCycles;
        default:
            // A code with no value of its own repeats itself in both bytes: 0x61 gives 0x6161.
            return (static_cast<std::uint64_t>(command) << 8) | command;
    }
}

Answer FamilyDevice::answer(const Request& request, double t) {
    // Tested before the length rule below, since this payload is a list of register ids and may
    // have another length.
    if (request.command == codes_.beginBlocks) {
        streamed_ = request.payload.empty() ? kDefaultBlock : request.payload;
        Answer start = Answer::acknowledge();
        start.startsStreaming = true;
        return start;
    }
    if (request.payload.size() != kLongRequest) {
        return Answer::none();
    }
    if (request.command == codes_.read) {
        return Answer::reply(request.command, read(registerOf(request.longValue()), t), 2);
    }
    if (request.command == codes_.write) {
        const std::uint32_t word = request.longValue();
        // A write to a register that read() computes is stored and acknowledged too, but reading
        // it back still gives the computed value.
        stored_[registerOf(word)] = static_cast<std::uint16_t>(word & 0xFFFF);
        return Answer::acknowledge();
    }
    // The low half of the long value must be zero and the high half is the reply length: payload
    // 00 00 04 00 asks for four bytes.
    if (codes_.answersValueCommands && request.address() == 0 &&
        request.dataLength() <= kLargestValue) {
        return Answer::reply(request.command, valueOfCommand(request.command, t),
                             request.dataLength());
    }
    return Answer::none();
}

void FamilyDevice::appendStreamUnit(double t, Bytes& out) {
    // Two markers, then each word low byte first: the default block of four registers makes ten
    // bytes.
    out.push_back(kMarkerByte);
    out.push_back(kMarkerByte);
    for (std::uint8_t id : streamed_) {
        const std::uint16_t word = read(id, t);
        out.push_back(static_cast<std::uint8_t>(word & 0xFF));
        out.push_back(static_cast<std::uint8_t>(word >> 8));
    }
}

}  // namespace korvalin::sim
