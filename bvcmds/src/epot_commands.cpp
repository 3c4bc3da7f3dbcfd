// Commands of the electronic potentiometers (0x90..0x92).
#include <cstdint>

#include "bvcmds.h"
#include "frame.h"
#include "transactions.h"

namespace {

constexpr uint8_t kEpotWrite = 0x90;
constexpr uint8_t kEpotRead = 0x91;
constexpr uint8_t kEpotFlash = 0x92;

}  // namespace

// The first four payload bytes have the layout registerRequest gives address and length: address
// 0, length 2. The value follows low byte first, so 0x1234 sends 00 00 02 00 34 12.
int WriteEpotValues(int port, uint16_t value) {
    const auto lo = static_cast<uint8_t>(value & 0xFF);
    const auto hi = static_cast<uint8_t>(value >> 8);
    return bvcmds::acknowledged(port, bvcmds::writeRequest(kEpotWrite, {0, 0, 2, 0, lo, hi}));
}

// All four pointers are checked before anything is sent, and none is written unless the read
// succeeds. For data 0x44332211 the outputs are a = 0x22, b = 0x11, c = 0x44 and d = 0x33.
int ReadEpotValues(int port, unsigned char* a, unsigned char* b, unsigned char* c,
                   unsigned char* d) {
    if (a == nullptr || b == nullptr || c == nullptr || d == nullptr) {
        return ResultNoValidReply;
    }
    uint32_t data = 0;
    const int result = bvcmds::dataRead(port, bvcmds::registerRequest(kEpotRead, 0, 4), 4, data);
    if (result != ResultOk) {
        return result;
    }
    // The bytes come in pairs whose halves the outputs take in swapped order.
    *b = static_cast<unsigned char>(data & 0xFF);
    *a = static_cast<unsigned char>((data >> 8) & 0xFF);
    *d = static_cast<unsigned char>((data >> 16) & 0xFF);
    *c = static_cast<unsigned char>((data >> 24) & 0xFF);
    return ResultOk;
}

int FlashEpot(int port) {
    return bvcmds::acknowledged(port, bvcmds::registerRequest(kEpotFlash, 0, 0));
}
