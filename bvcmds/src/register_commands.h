// Register reads and writes of the standard electronics, shared with the synchronised
// transfers.
#pragma once

#include <cstdint>

namespace bvcmds {

inline constexpr uint8_t kReadRegisterCommand = 0x51;
inline constexpr uint8_t kWriteRegisterCommand = 0x50;

// Which two bytes of the register word go first in a write's address field.
enum class AddressField { SameOrder, Swapped };

// A write request carrying a register word (command 0x50), answered by one acknowledge.
int writeRegisterWord(int port, uint16_t word, AddressField field);

}  // namespace bvcmds
