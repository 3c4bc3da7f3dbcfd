/*
 * Finds the port's slot anew on each call and passes its descriptor and current time-outs to the
 * backend, so changed time-outs apply from the next transfer on. No state is kept here.
 */
#include "port_io.h"

#include "port_table.h"

namespace bvcmds {

IoResult readPort(int port, uint8_t* buffer, unsigned count) {
    const PortSlot* slot = openPortSlot(port);
    if (slot == nullptr) {
        return {0, true};
    }
    return readWithin(slot->fd, buffer, count, slot->timeouts);
}

IoResult writePort(int port, const uint8_t* data, unsigned count) {
    const PortSlot* slot = openPortSlot(port);
    if (slot == nullptr) {
        return {0, true};
    }
    return writeWithin(slot->fd, data, count, slot->timeouts);
}

bool writeWhole(int port, const uint8_t* data, unsigned count) {
    const IoResult written = writePort(port, data, count);
    return !written.failed && written.count == count;
}

}  // namespace bvcmds
