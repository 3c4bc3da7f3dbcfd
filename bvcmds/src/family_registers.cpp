// Register functions of the Nira and Kesa families, which address registers with 32 bits.
#include <cstdint>

#include "bvcmds.h"
#include "frame.h"
#include "sync.h"
#include "transactions.h"

namespace {

// The two command bytes are all that differs between the families here, so the helpers below take
// this pair and share the rest.
struct RegisterFamily {
    uint8_t readCommand;
    uint8_t writeCommand;
};

constexpr RegisterFamily kNira{0x51, 0x50};
constexpr RegisterFamily kKesa{0xA4, 0xA3};

// The Nira position: 16 bits, 16 bits and the top 12 of 16 bits, signed at bit 29.
constexpr uint32_t kNiraPositionHigh = 0x00690000;
constexpr uint32_t kNiraPositionMiddle = 0x00680000;
constexpr uint32_t kNiraPositionLow = 0x00270000;
constexpr unsigned kNiraPositionSignBit = 29;

// Asks for two data bytes at a 32-bit address. A null pointer is refused before the request goes
// out, and *value keeps its old content unless the result is ResultOk.
int readFamilyRegister(int port, const RegisterFamily& family, uint32_t address, uint16_t* value) {
    if (value == nullptr) {
        return ResultNoValidReply;
    }
    uint32_t read = 0;
    const int result =
        bvcmds::dataRead(port, bvcmds::longRequest(family.readCommand, address), 2, read);
    if (result == ResultOk) {
        *value = static_cast<uint16_t>(read);
    }
    return result;
}

// The word goes out whole, low byte first. It is neither split nor checked here, so the caller
// must have packed it as the device expects.
int writeFamilyRegister(int port, const RegisterFamily& family, uint32_t word) {
    return bvcmds::acknowledged(port, bvcmds::longRequest(family.writeCommand, word));
}

// Reduces the result code to yes or no for chaining with ||, and widens the value so that the
// caller can shift it as an unsigned 32-bit number.
bool readNira(int port, uint32_t address, uint32_t& value) {
    uint16_t read = 0;
    if (readFamilyRegister(port, kNira, address, &read) != ResultOk) {
        return false;
    }
    value = read;
    return true;
}

}  // namespace

int ReadRegisterNira(int port, uint32_t address, uint16_t* value) {
    return readFamilyRegister(port, kNira, address, value);
}

int WriteRegisterNira(int port, uint32_t word) {
    return writeFamilyRegister(port, kNira, word);
}

int ReadRegisterKesa(int port, uint32_t address, uint16_t* value) {
    return readFamilyRegister(port, kKesa, address, value);
}

int WriteRegisterKesa(int port, uint32_t word) {
    return writeFamilyRegister(port, kKesa, word);
}

// The || chain fixes the order: high, sync, middle, sync, low. The first failure ends it, and
// *position is written only after all three reads succeeded.
int ReadShiftedPositionNira(int port, int32_t* position) {
    uint32_t high = 0;
    uint32_t middle = 0;
    uint32_t low = 0;
    if (position == nullptr || !readNira(port, kNiraPositionHigh, high) ||
        !bvcmds::syncWithRetry(port) || !readNira(port, kNiraPositionMiddle, middle) ||
        !bvcmds::syncWithRetry(port) || !readNira(port, kNiraPositionLow, low)) {
        return ResultNoValidReply;
    }
    // Only the lowest four bits of high survive the shifts, landing in bits 28 to 31. With high
    // 0x0003, middle 0xFFFF and low 0xFFF0, p is 0x3FFFFFFF; bit 29 is set, so the position is -1.
    const uint32_t p = (((high << 16u) | middle) << 12u) | ((low >> 4u) & 0x0FFFu);
    *position = bvcmds::signExtend(p, kNiraPositionSignBit);
    return ResultOk;
}

// The range check comes before the narrowing casts: without it, command 0x1A4 would go out as
// 0xA4. A refused argument never reaches the port.
int ReadValueKesa(int port, int command, int length) {
    if ((length != 2 && length != 4) || command < 0 || command > 0xFF) {
        return ResultRequestNotSent;
    }
    return bvcmds::readCommandValue(port, static_cast<uint8_t>(command), 0,
                                    static_cast<uint16_t>(length));
}
