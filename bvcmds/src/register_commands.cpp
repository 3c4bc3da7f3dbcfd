// Value reads, register reads, the composite position reads and the register writes of the
// standard electronics.
#include "register_commands.h"

#include <array>

#include "bvcmds.h"
#include "frame.h"
#include "sync.h"
#include "transactions.h"

namespace {

using bvcmds::kReadRegisterCommand;

// One value the electronics can be asked for. The data length is used twice: it goes into the
// request, and it sets how many data bytes the reply must carry to be accepted.
struct ValueSource {
    uint8_t command;
    uint16_t address;
    uint16_t dataLength;
};

constexpr ValueSource kStatus{kReadRegisterCommand, 0x4000, 2};
constexpr ValueSource kVersion{kReadRegisterCommand, 0x4100, 2};
constexpr ValueSource kYAD{kReadRegisterCommand, 0x4200, 2};
constexpr ValueSource kXAD{kReadRegisterCommand, 0x4300, 2};
constexpr ValueSource kVectorMag{kReadRegisterCommand, 0x4400, 2};
constexpr ValueSource kAngle{kReadRegisterCommand, 0x4500, 2};
constexpr ValueSource kPositiveIndexWindow{kReadRegisterCommand, 0x4900, 2};
constexpr ValueSource kNegativeIndexWindow{kReadRegisterCommand, 0x4C00, 2};
constexpr ValueSource kStateFreq{kReadRegisterCommand, 0x4F00, 2};
constexpr ValueSource kInterpDepth{kReadRegisterCommand, 0x5000, 2};
constexpr ValueSource kIndexAngle{kReadRegisterCommand, 0x5100, 2};
constexpr ValueSource kGainX{kReadRegisterCommand, 0x5200, 2};
constexpr ValueSource kOffsetX{kReadRegisterCommand, 0x5300, 2};
constexpr ValueSource kGainY{kReadRegisterCommand, 0x5400, 2};
constexpr ValueSource kOffsetY{kReadRegisterCommand, 0x5500, 2};
constexpr ValueSource kPhase{kReadRegisterCommand, 0x5600, 2};
// These three have commands of their own instead of the register read, so their address is 0. The
// two power-on values are four data bytes long, the largest reply dataRead has room for.
constexpr ValueSource kFirmwareVersion{0x60, 0, 2};
constexpr ValueSource kPowerOnTime{0x62, 0, 4};
constexpr ValueSource kPowerOnCycles{0x63, 0, 4};

// The position is spread over three registers, top part first.
constexpr uint16_t kPositionTop = 0x0800;
constexpr uint16_t kPositionMiddle = 0x0700;
constexpr uint16_t kPositionLow = 0x4600;
constexpr unsigned kPositionShift = 12;
// Bit 27 is the top of a 28-bit count: the low 4 bits of the top part above two 12-bit parts.
constexpr unsigned kPositionSignBit = 27;

// Fixed high bits that writeWithBits ORs into the word next to the caller's value.
constexpr uint16_t kInterpRegisterBits = 0xF000;
constexpr uint16_t kIndexAngleRegisterBits = 0xE000;
constexpr uint16_t kGeneralCommandRegisterBits = 0xC000;
constexpr uint16_t kStateFreqRegisterBits = 0xC100;

int readValue(int port, const ValueSource& source) {
    return bvcmds::readCommandValue(port, source.command, source.address, source.dataLength);
}

// Leaves value untouched unless a valid reply with two data bytes came back.
int readRegister16(int port, uint16_t address, uint32_t& value) {
    return bvcmds::dataRead(port, bvcmds::registerRequest(kReadRegisterCommand, address, 2), 2,
                            value);
}

// Top byte, then middle and low parts shifted in 12 bits at a time, with syncs in between.
int readPositionParts(int port, uint32_t& position) {
    uint32_t part = 0;
    if (const int result = readRegister16(port, kPositionTop, part); result != ResultOk) {
        return result;
    }
    // Only the low byte of the top register belongs to the position.
    uint32_t p = part & 0xFFu;
    for (const uint16_t address : {kPositionMiddle, kPositionLow}) {
        // Each further register read needs a fresh sync first. It also empties the receive buffer,
        // so the next reply starts on a clean queue, and it sets the port's time-out aside for its
        // duration.
        if (!bvcmds::syncWithRetry(port)) {
            return ResultNoValidReply;
        }
        if (const int result = readRegister16(port, address, part); result != ResultOk) {
            return result;
        }
        // With parts 0x01, 0x234 and 0x567, p goes from 0x01 to 0x1234 and then to 0x1234567.
        p = (p << kPositionShift) | part;
    }
    // Stored only after all three parts arrived, so a failure half way never hands out a mixed
    // position.
    position = p;
    return ResultOk;
}

// Converting to unsigned before masking gives negative values a defined bit pattern: -1 with mask
// 0xFF and register bits 0xC000 becomes 0xC0FF. With mask 0xFFFF the value may reach into the
// register bits, where the OR can set bits but not clear them.
int writeWithBits(int port, int value, uint16_t registerBits, uint16_t valueMask,
                  bvcmds::AddressField field) {
    const auto word =
        static_cast<uint16_t>(registerBits | (static_cast<unsigned>(value) & valueMask));
    return bvcmds::writeRegisterWord(port, word, field);
}

}  // namespace

namespace bvcmds {

// The field choice affects only the first two bytes; the data at the end is low byte first either
// way. For 0xC105, SameOrder sends 05 C1 02 00 05 C1 and Swapped sends C1 05 02 00 05 C1.
int writeRegisterWord(int port, uint16_t word, AddressField field) {
    const auto lo = static_cast<uint8_t>(word & 0xFF);
    const auto hi = static_cast<uint8_t>(word >> 8);
    const uint8_t first = field == AddressField::SameOrder ? lo : hi;
    const uint8_t second = field == AddressField::SameOrder ? hi : lo;
    return acknowledged(port, writeRequest(kWriteRegisterCommand, {first, second, 2, 0, lo, hi}));
}

}  // namespace bvcmds

// Like the other value reads below, returns the value itself on success and the result code of the
// failed exchange otherwise, both through the same int.
int ReadStatus(int port) {
    return readValue(port, kStatus);
}
int ReadVersion(int port) {
    return readValue(port, kVersion);
}
int ReadyAD(int port) {
    return readValue(port, kYAD);
}
int ReadxAD(int port) {
    return readValue(port, kXAD);
}
int ReadVectorMag(int port) {
    return readValue(port, kVectorMag);
}
int ReadAngle(int port) {
    return readValue(port, kAngle);
}
int ReadPositiveIndexWindow(int port) {
    return readValue(port, kPositiveIndexWindow);
}
int ReadNegativeIndexWindow(int port) {
    return readValue(port, kNegativeIndexWindow);
}
int ReadStateFreqReg(int port) {
    return readValue(port, kStateFreq);
}
int ReadInterpDepth(int port) {
    return readValue(port, kInterpDepth);
}
int ReadIndexAngle(int port) {
    return readValue(port, kIndexAngle);
}
int ReadGainX(int port) {
    return readValue(port, kGainX);
}
int ReadOffsetX(int port) {
    return readValue(port, kOffsetX);
}
int ReadGainY(int port) {
    return readValue(port, kGainY);
}
int ReadOffsetY(int port) {
    return readValue(port, kOffsetY);
}
int ReadPhase(int port) {
    return readValue(port, kPhase);
}
int ReadMSPVersion(int port) {
    return readValue(port, kFirmwareVersion);
}
int ReadPowerOnTime(int port) {
    return readValue(port, kPowerOnTime);
}
int ReadPowerOnCycles(int port) {
    return readValue(port, kPowerOnCycles);
}

// A null pointer is refused before anything is sent, and *value changes only when the result is
// ResultOk. Unlike the value reads above, the result and the value travel separately, so no
// register content can be taken for an error code.
int ReadRegister(int port, uint16_t address, uint16_t* value) {
    if (value == nullptr) {
        return ResultNoValidReply;
    }
    uint32_t read = 0;
    const int result = readRegister16(port, address, read);
    if (result == ResultOk) {
        *value = static_cast<uint16_t>(read);
    }
    return result;
}

namespace {

// The composite position, stored raw or sign-extended from its count's top bit.
enum class PositionForm { Raw, SignExtended };

// Both public position reads end here and differ only in the last conversion. *position is written
// only on ResultOk.
int readPositionInto(int port, int32_t* position, PositionForm form) {
    if (position == nullptr) {
        return ResultNoValidReply;
    }
    uint32_t p = 0;
    const int result = readPositionParts(port, p);
    if (result == ResultOk) {
        *position = form == PositionForm::Raw ? static_cast<int32_t>(p)
                                              : bvcmds::signExtend(p, kPositionSignBit);
    }
    return result;
}

}  // namespace

// A count of 0x0FFFFFFF comes out as 268435455, since bit 27 is not treated as a sign.
int ReadPosition(int port, int32_t* position) {
    return readPositionInto(port, position, PositionForm::Raw);
}

// Here the same count of 0x0FFFFFFF comes out as -1.
int ReadShiftedPosition(int port, int32_t* position) {
    return readPositionInto(port, position, PositionForm::SignExtended);
}

// A depth of 12 is sent as 0xF00C.
int WriteInterpReg(int port, int depth) {
    return writeWithBits(port, depth, kInterpRegisterBits, 0xFFFF, bvcmds::AddressField::SameOrder);
}

int WriteIndexAngleReg(int port, int angle) {
    return writeWithBits(port, angle, kIndexAngleRegisterBits, 0xFFFF,
                         bvcmds::AddressField::SameOrder);
}

// Only the low 8 bits of code are sent: 0x1234 becomes 0xC034.
int WriteGenReg(int port, int code) {
    return writeWithBits(port, code, kGeneralCommandRegisterBits, 0xFF,
                         bvcmds::AddressField::Swapped);
}

// The value is cut to 8 bits as well, because the register bits take the whole upper byte: 5
// becomes 0xC105.
int WriteStateFreqReg(int port, int value) {
    return writeWithBits(port, value, kStateFreqRegisterBits, 0xFF, bvcmds::AddressField::Swapped);
}

// The caller supplies the complete word, register bits included; nothing is masked or added here.
int WriteRegister(int port, uint16_t word) {
    return bvcmds::writeRegisterWord(port, word, bvcmds::AddressField::Swapped);
}
