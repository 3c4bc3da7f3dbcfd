// Reads and writes on COMn with the time-outs of its slot. A port that is not open behaves
// like a device whose calls fail.
#pragma once

#include <cstdint>

#include "serial_backend.h"

namespace bvcmds {

IoResult readPort(int port, uint8_t* buffer, unsigned count);
IoResult writePort(int port, const uint8_t* data, unsigned count);
// True only when every byte went out: a request cut short by the write time-out is not sent.
bool writeWhole(int port, const uint8_t* data, unsigned count);

}  // namespace bvcmds
