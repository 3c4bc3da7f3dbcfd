// A sync, then one register read or write of the standard, Nira or Kesa family.
#include <cstdint>

#include "bvcmds.h"
#include "sync.h"

namespace {

// What differs between register families; writeMask limits a word to the bits the family's write
// takes.
struct TransferFamily {
    int (*read)(int port, uint32_t address, uint16_t* value);
    int (*write)(int port, uint32_t word);
    uint32_t writeMask;
};

int readStandard(int port, uint32_t address, uint16_t* value) {
    return ReadRegister(port, static_cast<uint16_t>(address & 0xFFFFu), value);
}

int writeStandard(int port, uint32_t word) {
    return WriteRegister(port, static_cast<uint16_t>(word & 0xFFFFu));
}

// The position in this table is the family number callers pass: 0 standard, 1 Nira, 2 Kesa.
constexpr TransferFamily kFamilies[] = {
    {readStandard, writeStandard, 0x0000FFFFu},
    {ReadRegisterNira, WriteRegisterNira, 0x00FFFFFFu},
    {ReadRegisterKesa, WriteRegisterKesa, 0x00FFFFFFu},
};

const TransferFamily* familyOf(int family) {
    constexpr int count = static_cast<int>(sizeof kFamilies / sizeof kFamilies[0]);
    return family >= 0 && family < count ? &kFamilies[family] : nullptr;
}

}  // namespace

// Bad arguments are refused before the sync, so nothing is sent for them. They return 0, as do a
// failed sync and a failed read.
int SyncAndRead(int port, int family, uint32_t address, uint16_t* value) {
    const TransferFamily* f = familyOf(family);
    if (f == nullptr || value == nullptr || !bvcmds::syncWithRetry(port)) {
        return 0;
    }
    return f->read(port, address, value) >= 0 ? 1 : 0;
}

int SyncAndWrite(int port, int family, uint32_t word) {
    const TransferFamily* f = familyOf(family);
    if (f == nullptr || !bvcmds::syncWithRetry(port)) {
        return 0;
    }
    // With family 1, a word of 0x12345678 is written as 0x345678; family 0 would send 0x5678.
    return f->write(port, word & f->writeMask) >= 0 ? 1 : 0;
}
